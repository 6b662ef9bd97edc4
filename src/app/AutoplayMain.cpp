// The main screen and what spans runs: the loading screen's questions, the
// route of languages through the settings, the daily gift, the shop, and the
// session file read at the first frame and written when every check held.

#include "app/Autoplay.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "core/GameHub.h"
#include "core/GameData.h"
#include "core/UserData.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/NodeFinder.h"

namespace {

int32_t DigitsOf(const std::string& text) {
    int32_t n = 0;
    for (char ch : text)
        if (std::isdigit(static_cast<unsigned char>(ch)))
            n = n * 10 + (ch - '0');
    return n;
}

int64_t Today(const GameHub& hub) {
    return hub.platform.clock ? hub.platform.clock->Now().DaysSinceEpoch() : 0;
}

}  // namespace

const std::string& Autoplay::Wanted() const {
    return route_.empty() ? (booksLang_.empty() ? hub_.lang : booksLang_) : route_[std::min(leg_, route_.size() - 1)];
}

void Autoplay::OpenSession() {
    try {
        session_ = AutoplaySession::Load(dataDir_);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    if (!session_)
        return;
    if (auto line = session_->CheckSaves(FingerprintSaves(dataDir_)))
        return Fail(*line);
    for (const auto& [lang, coins] : session_->coins)
        ledgers_[lang].Start(static_cast<int32_t>(coins));
    for (const auto& [lang, stars] : session_->stars)
        starLedgers_[lang].Start(static_cast<int32_t>(stars));
    giftDay_ = session_->giftDay;
    giftStreak_ = session_->giftStreak;
}

void Autoplay::CloseSession() {
    AutoplaySession s = session_.value_or(AutoplaySession{});
    ++s.runs;
    s.levels += played_;
    for (const auto& [lang, ledger] : ledgers_)
        if (!lang.empty())
            s.coins[lang] = ledger.Expected();
    for (const auto& [lang, ledger] : starLedgers_)
        if (!lang.empty())
            s.stars[lang] = ledger.Expected();
    s.saves = FingerprintSaves(dataDir_);
    s.giftDay = giftDay_;
    s.giftStreak = giftStreak_;
    try {
        s.Save(dataDir_);
    } catch (const std::system_error& e) {
        Fail(std::string("the session file cannot be written: ") + e.what());
    }
}

void Autoplay::EndLeg() {
    if (leg_ + 1 >= route_.size())
        return StartFinishing();
    ++leg_;
    legPlayed_ = 0;
}

void Autoplay::SwitchLanguage() {
    const std::string want = Wanted();
    if (++languageTaps_ > 6)
        return Fail("the settings do not switch the game to " + want + " (it stays " + hub_.lang + ")");
    const std::string name = "SettingsPanel/Card/Lang_" + want;
    if (Node* lang = TappableNode(name.c_str())) {
        if (arrived_) {   // the books of the language left behind are closed here
            CheckBooks("before the change to " + want);
            if (done_)
                return;
        }
        arrived_ = false;
        visit_ = nullptr;
        level_ = {-1, -1};
        return Tap(*lang, SCENE_CHANGE_FRAMES);
    }
    if (Node* settings = TappableNode("SettingsButton"))
        return Tap(*settings, 5);
    wait_ = 5;
}

// The main screen of a language shows: its books open (or go on), and the
// other languages' save files are watched from here on.
void Autoplay::Arrive() {
    arrived_ = true;
    languageTaps_ = 0;
    booksLang_ = hub_.lang;
    auto [books, fresh] = ledgers_.try_emplace(booksLang_);
    if (fresh)
        books->second.Start(hub_.userData->money);
    if (auto [stars, new_] = starLedgers_.try_emplace(booksLang_); new_)
        stars->second.Start(hub_.userData->scores);
    saves_.Take(dataDir_, booksLang_);
    giftLooked_ = giftOffered_ = pendingGift_ = false;
    giftWay_ = 0;
    giftWait_ = 0;
    CheckBooks("when the main screen shows in " + booksLang_);
    wait_ = 3;   // the gift's offer is decided as the screen starts
}

// Whether the gift is offered, and for how much, follows the last gift
// collected: never twice on a day, always on a new one, and the amount of the
// table's entry for its day in the run of consecutive days.
void Autoplay::LookAtGift() {
    giftLooked_ = true;
    const int64_t today = Today(hub_);
    const bool offered = giftOffered_ = ActiveNode("DailyRegardPanel") != nullptr;
    const bool enabled = hub_.data && hub_.data->dailyRewardEnabled && !hub_.data->dailyRewards.empty();
    if (!enabled) {
        if (offered)
            Fail("a daily gift is offered on " + DayText(today) + " though gifts are off");
        return;
    }
    if (giftDay_ && *giftDay_ == today) {
        if (offered)
            Fail("the daily gift is offered again on " + DayText(today) + ", where it was collected already");
        return;
    }
    if (!offered) {
        if (giftDay_)
            Fail("no daily gift is offered on " + DayText(today) + " (the last was collected on " +
                 DayText(*giftDay_) + ")");
        return;
    }
    auto shown = [this](const char* name) {
        NodeLookup found = FindNode(engine_, name);
        const Label* label = found.node ? found.node->GetComponent<Label>() : nullptr;
        return label ? DigitsOf(label->text) : -1;
    };
    // The offer names the day of the run ("Day 1" first): one more than the gifts collected in it.
    const int32_t days = shown("DailyRegardPanel/Card/Days/DaysCount") - 1;
    // With no gift on the books (a new session) the offer's own count is taken.
    giftIndex_ = !giftDay_ ? days : *giftDay_ == today - 1 ? giftStreak_ : 0;
    if (days != giftIndex_)
        return Fail("the daily gift on " + DayText(today) + " counts " + std::to_string(days) +
                    " days in a row, the books " + std::to_string(giftIndex_));
    const std::vector<int32_t>& table = hub_.data->dailyRewards;
    giftAmount_ = table[std::min<size_t>(static_cast<size_t>(std::max(giftIndex_, 0)), table.size() - 1)];
    if (const int32_t amount = shown("DailyRegardPanel/Card/Amount/Regard"); amount != giftAmount_)
        return Fail("the daily gift on " + DayText(today) + " is " + std::to_string(amount) + " coins, day " +
                    std::to_string(giftIndex_ + 1) + " of the table gives " + std::to_string(giftAmount_));
    // The ways to take it go round by the day: at once, twice through the
    // video watched to its end, or the video closed early and then at once.
    giftWay_ = static_cast<int>(((today % 3) + 3) % 3);
}

void Autoplay::GiftCollected() {
    giftDay_ = Today(hub_);
    giftStreak_ = giftIndex_ + 1;
}

// The offer: collected at once, or twice through the video once one is ready
// (watched to its end: the video pays the gift and the screen the gift again;
// closed early: nothing, and the gift is then collected once).
void Autoplay::StepGift() {
    if (giftDay_ && *giftDay_ == Today(hub_))
        return Fail("the daily gift is offered again on " + DayText(Today(hub_)) + ", where it was collected already");
    if (giftWay_ != 0) {
        if (Node* twice = TappableNode("DoubleDailyRegard")) {
            closeNextVideo_ = giftWay_ == 2;
            giftWay_ = 0;
            pendingVideo_ = 2 * giftAmount_;
            pendingGift_ = true;
            return Tap(*twice, 5);
        }
        if (++giftWait_ < 120) {   // the first video is ready a second or two after the start
            wait_ = 5;
            return;
        }
        giftWay_ = 0;   // no video came (a settings file may make loads fail): collected at once
    }
    Node* gift = TappableNode("GetGift");
    Ledger().Earn(giftAmount_);
    GiftCollected();
    Tap(*gift, 5);
}

void Autoplay::StepMain() {
    if (ActiveNode("LoadingScreen")) {
        if (Node* ok = TappableNode("ChooseDefaultLanguage"))
            return Tap(*ok, 5);
        if (Node* accept = TappableNode("AcceptAgreement"))
            return Tap(*accept, 5);
        wait_ = 5;
        return;
    }
    if (!ActiveNode("MainScreen") || !hub_.isInit || !hub_.userData) {
        wait_ = 5;
        return;
    }
    if (hub_.lang != Wanted())
        return SwitchLanguage();   // the settings' language buttons switch the whole game over
    if (!arrived_)
        return Arrive();
    if (!giftLooked_ || (!giftOffered_ && ActiveNode("DailyRegardPanel"))) {   // an offer that came late is looked at too
        LookAtGift();
        if (done_)
            return;
    }
    if (TappableNode("GetGift"))
        return StepGift();
    if (ActiveNode("ShopPanel")) {
        Node* video = TappableNode("ShopVideo");
        if (video && !shopVisited_) {
            shopVisited_ = true;
            pendingVideo_ = 30;
            return Tap(*video, 5);
        }
        if (Node* close = TappableNode("CloseShop"))
            return Tap(*close);
    }
    if (ActiveNode("LevelsCompletedPanel"))
        return EndLeg();   // nothing left to play in this language
    CheckBooks("on the main screen");
    if (done_)
        return;
    if (legPlayed_ >= levels_)
        return EndLeg();
    if (!levelsVisited_ && Chance(2)) {
        if (Node* levels = TappableNode("Levels"))
            return Tap(*levels, SCENE_CHANGE_FRAMES);
    }
    if (!shopVisited_ && Chance(2)) {
        if (Node* coins = TappableNode("CoinsButton"))
            return Tap(*coins, 3);
    }
    if (Node* play = TappableNode("Play"))
        return Tap(*play, SCENE_CHANGE_FRAMES);
    wait_ = 5;
}
