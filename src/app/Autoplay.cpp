/*
 * Plays the game by itself, one action at a time, and keeps its own books of coins and stars to
 * compare with the game's. BeforeFrame runs ahead of each engine step: it sends queued keys and
 * sits out waits, then lets Step deal with adverts and the active scene. Expected payments and
 * costs are booked around the taps that cause them, and CheckBooks compares the totals when a new
 * level is met and at the end. The route names the languages to play in turn, and the first
 * failure stops the run.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cctype>

#include "core/GameHub.h"
#include "core/UserData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/NodeFinder.h"
#include "rules/Economy.h"
#include "screens/game/GameController.h"

namespace {

// Empty parts are skipped. An empty text gives an empty route, and StepGame then ends the run
// after the first leg, as there is no next language.
std::vector<std::string> SplitRoute(const std::string& languages) {
    std::vector<std::string> route;
    size_t start = 0;
    while (start < languages.size()) {
        size_t comma = languages.find(',', start);
        if (comma == std::string::npos)
            comma = languages.size();
        if (comma > start)
            route.push_back(languages.substr(start, comma - start));
        start = comma + 1;
    }
    return route;
}

}  // namespace

Autoplay::Autoplay(GameHub& hub, Engine& engine, int levels, uint64_t seed, std::filesystem::path dataDir,
                   std::string languages)
    : hub_(hub), engine_(engine), levels_(levels), rng_(seed), dataDir_(std::move(dataDir)), route_(SplitRoute(languages)) {}

// Setting done_ as well makes BeforeFrame return false from now on. Later calls do not replace the
// first reason.
void Autoplay::Fail(const std::string& line) {
    if (failed_)
        return;
    failed_ = done_ = true;
    failure_ = "autoplay: " + line;
}

void Autoplay::GameQuit() {
    if (!done_)
        Fail("the game quit after " + std::to_string(played_) + " levels");
}

// Levels are counted from 0 inside and from 1 in messages, while the set number is shown as it is:
// {3, 0} reads "level 1 of set 3".
std::string Autoplay::LevelName() const {
    return "level " + std::to_string(level_.second + 1) + " of set " + std::to_string(level_.first);
}

// Does nothing until arrived_ is set and the user data exists. The first mismatch found is the one
// reported, in the order language, coins, stars, saves.
void Autoplay::CheckBooks(const std::string& where) {
    if (!arrived_ || !hub_.userData)
        return;
    if (hub_.lang != booksLang_)   // only a tap of a language button may change it
        return Fail("the game changed its language from " + booksLang_ + " to " + hub_.lang + " by itself " + where);
    if (auto line = Ledger().Check(hub_.userData->money, where))
        return Fail(*line);
    if (auto line = Stars().Check(hub_.userData->scores, where))
        return Fail(*line);
    if (auto line = saves_.Check())
        Fail(*line);
}

Node* Autoplay::ActiveNode(const char* name) const {
    NodeLookup found = FindNode(engine_, name);
    return found.node && found.node->ActiveInHierarchy() ? found.node : nullptr;
}

// Null means missing, hidden or not interactable just now, so many callers wait a few frames and
// look again.
Node* Autoplay::TappableNode(const char* name) const {
    Node* node = ActiveNode(name);
    const Button* button = node ? node->GetComponent<Button>() : nullptr;
    return button && button->IsInteractable() ? node : nullptr;
}

void Autoplay::Tap(Node& node, int waitAfter) {
    engine_.Pointer().TapNode(node);
    wait_ = waitAfter;
}

bool Autoplay::BeforeFrame() {
    if (!sessionOpened_) {
        sessionOpened_ = true;
        OpenSession();
    }
    if (done_)
        return false;
    // Keys go out one per call and before any wait is counted down, each followed by two frames
    // for the game to react.
    if (!keys_.empty()) {
        engine_.InjectInput(std::move(keys_.front()));
        keys_.pop_front();
        wait_ = 2;
        return true;
    }
    // This stands before the wait below so that waiting frames count towards the limit too. A
    // negative set number means that no level is being played.
    if (level_.first >= 0 && finishing_ < 0 && ++levelFrames_ > LEVEL_FRAME_LIMIT) {
        Fail(LevelName() + " did not end solved within " + std::to_string(LEVEL_FRAME_LIMIT / 60) + " s of play");
        return false;
    }
    if (wait_ > 0) {
        --wait_;
        return true;
    }
    if (finishing_ >= 0) {
        // From 30, thirty calls let a frame run and the next one finds 0, checks the books and
        // ends the run. The session is closed only if the books agree.
        if (finishing_-- == 0) {
            CheckBooks("at the end");
            if (!failed_)
                CloseSession();
            done_ = true;
            return false;
        }
        return true;
    }
    // No action is chosen while a scene change is pending, as it could be aimed at a screen about
    // to go.
    if (!engine_.SceneLoadPending())
        Step();
    return !done_;
}

// Books the rise in solved words since the last look: from 3 to 5 earns 2 stars. A rise right
// after the word hint earns none. With solvedSeen_ at -1 the look only sets the starting count.
void Autoplay::CountStars(const GameController& game) {
    const LevelData& progress = game.Progress();
    int solved = 0;
    if (progress.wordsStatus)
        for (const auto& entry : *progress.wordsStatus)
            solved += entry.value;
    // Every action is followed by a look before the next one, so what was
    // solved since the last look was solved by the last action.
    if (solvedSeen_ >= 0 && solved > solvedSeen_ && !wordHintTapped_)
        Stars().Earn(solved - solvedSeen_);
    solvedSeen_ = solved;
    wordHintTapped_ = false;
}

void Autoplay::StartFinishing() {
    finishing_ = 30;   // payments of the last frames land before the books are closed
    level_ = {-1, -1};
}

// acted starts true so that each early return tells Step the turn is used; only reaching the end
// clears it and lets the scene have its turn.
void Autoplay::StepAdverts(bool& acted) {
    acted = true;
    if (ActiveNode("HouseRewardedVideo")) {
        // The choice is made once per video. Drawing again at each look would make an early close
        // ever more likely the longer the video runs.
        if (!videoOnScreen_) {
            videoOnScreen_ = true;
            closeVideoEarly_ = closeNextVideo_ ? *closeNextVideo_ : Chance(3);
            closeNextVideo_.reset();
        }
        if (Node* close = TappableNode("HouseRewardedVideo/Close"); close && closeVideoEarly_) {
            pendingVideo_ = 0;
            pendingGift_ = false;   // nothing is paid, and the gift stays offered
            videoOnScreen_ = false;
            return Tap(*close);
        }
        wait_ = 10;
        return;
    }
    if (videoOnScreen_) {   // the video ran to its end: it pays
        videoOnScreen_ = false;
        Ledger().Earn(pendingVideo_);
        pendingVideo_ = 0;
        if (std::exchange(pendingGift_, false)) {
            GiftCollected();   // and the main screen collects the gift itself once more
            wait_ = 3;
            return;
        }
    }
    if (ActiveNode("HouseInterstitial")) {
        if (Node* close = TappableNode("HouseInterstitial/Close"))
            return Tap(*close);
        wait_ = 10;
        return;
    }
    // With no video to show, the promised coins and gift are dropped so that a later video does
    // not book them.
    if (Node* ok = TappableNode("NoVideoOk")) {
        pendingVideo_ = 0;
        pendingGift_ = false;
        closeNextVideo_.reset();
        return Tap(*ok);
    }
    acted = false;
}

void Autoplay::Step() {
    bool acted = false;
    StepAdverts(acted);
    if (acted || done_)
        return;
    const std::string& scene = engine_.ActiveScene();
    if (scene == "GAME") {
        Node* screen = ActiveNode("GameScreen");
        if (auto* game = screen ? screen->GetComponent<GameController>() : nullptr)
            return StepGame(*game);
        wait_ = 2;
    } else if (scene == "LEVELS") {
        levelsVisited_ = true;
        if (Node* back = TappableNode("BackButton"))
            return Tap(*back, SCENE_CHANGE_FRAMES);
        wait_ = 5;
    } else {
        StepMain();
    }
}

void Autoplay::StepGame(GameController& game) {
    const std::pair<int32_t, int32_t> level{hub_.userData->currComplect, hub_.userData->currLevelOfComplect};
    // A new controller on the same level is a return visit: the visit's state starts afresh, but
    // the level's frame count and planned steps stay, so leaving and coming back does not extend
    // the time limit.
    if (&game != visit_ || level != level_) {
        if (level != level_) {
            levelFrames_ = gameSteps_ = 0;
            switchAt_ = -1;
            // With levels_ at 5, the sixth level is still begun in the old language and the switch
            // is planned 1 to 30 steps into it. On the last leg the run ends here instead.
            if (legPlayed_ >= levels_) {
                if (leg_ + 1 >= route_.size())
                    return StartFinishing();
                switchAt_ = 1 + static_cast<int>(rng_() % 30);   // the next language, in the middle of this level
            }
            // A value of -1 never equals gameSteps_, so no back key is sent on this level.
            backAt_ = Chance(3) ? 1 + static_cast<int>(rng_() % 20) : -1;
            CheckBooks("at the start of level " + std::to_string(level.second + 1) + " of set " +
                       std::to_string(level.first));
        }
        visit_ = &game;
        level_ = level;
        playedThisVisit_ = rewardTaken_ = doubleTried_ = false;
        target_ = -1;
        hint_ = Hint::None;
        solvedSeen_ = -1;   // what this visit finds solved was not solved by it
    }
    CountStars(game);
    if (game.Leaving() || done_) {
        wait_ = 5;
        return;
    }
    if (Node* rate = TappableNode("avoidRateButton"))
        return Tap(*rate);
    if (ActiveNode("finishLevelPanel")) {
        if (!game.LevelSolved())
            return Fail(LevelName() + " shows its level panel but is not solved");
        if (!playedThisVisit_ && hub_.lang == Wanted())
            return EndLeg();   // an earlier visit solved it: nothing new to play in this language
        if (!playedThisVisit_)
            return SwitchLanguage();
        // The panel stays up over several turns, so this flag makes the level count only once.
        if (!rewardTaken_) {
            rewardTaken_ = true;
            ++legPlayed_;
            if (++played_ % 6 == 0)   // the levels screen and the shop's video again, now and then
                levelsVisited_ = shopVisited_ = false;
        }
        Node* twice = TappableNode("doubleButton");
        if (twice && !doubleTried_ && Chance(2)) {
            doubleTried_ = true;
            // The coins are only noted here. StepAdverts books them if the video runs to its end
            // and drops them if it is closed early.
            pendingVideo_ = Economy::DOUBLE_REWARD;
            return Tap(*twice, 5);
        }
        if (Node* next = TappableNode("nextLevelButton")) {
            Ledger().Earn(Economy::LEVEL_REWARD);
            return Tap(*next, SCENE_CHANGE_FRAMES);
        }
        wait_ = 5;
        return;
    }
    if (ActiveNode("finishPanel")) {
        wait_ = 5;
        return;
    }
    if (ActiveNode("tutorial")) {
        // Nothing is booked for these taps, so the books expect the tutorial's hints to cost no
        // coins.
        for (const char* name : {"tutorialOpenLetterButton", "tutorialHintButton"})
            if (Node* node = TappableNode(name)) {
                playedThisVisit_ = true;
                return Tap(*node);
            }
    }
    if (ActiveNode("hintPanel")) {
        // The choice is taken and cleared in one go, so a panel found open without a choice is
        // simply closed.
        const Hint hint = std::exchange(hint_, Hint::None);
        const char* name = hint == Hint::OpenLetter      ? "openLetterButton"
                           : hint == Hint::RemoveLetters ? "removeLettersButton"
                           : hint == Hint::GuessWord     ? "guessWordButton"
                                                         : "closeHintPanel";
        // The price is booked before the button is looked up. If the button cannot be tapped the
        // run fails, so the early entry is never compared.
        if (hint == Hint::OpenLetter)
            Ledger().Spend(Economy::OPEN_LETTER_PRICE);
        else if (hint == Hint::RemoveLetters)
            Ledger().Spend(Economy::REMOVE_LETTERS_PRICE);
        else if (hint == Hint::GuessWord)
            Ledger().Spend(Economy::GUESS_WORD_PRICE);
        wordHintTapped_ = hint == Hint::GuessWord;
        playedThisVisit_ = true;   // a hint may fill the last cells of the level
        if (Node* node = TappableNode(name))
            return Tap(*node, 3);
        return Fail("the hint panel has no " + std::string(name) + " to tap on " + LevelName());
    }
    ++gameSteps_;
    // The test is "at or past" because a tutorial may hold the switch up beyond its planned step;
    // clearing switchAt_ keeps it from happening twice.
    if (switchAt_ >= 0 && gameSteps_ >= switchAt_ && !ActiveNode("tutorial")) {
        switchAt_ = -1;
        EndLeg();
    }
    if (hub_.lang != Wanted())
        return SwitchLanguage();   // through the settings of the puzzle screen
    // Equality sends the key at most once per level, and a tutorial showing at that very step
    // skips it. The key is only queued here; the next BeforeFrame injects it.
    if (gameSteps_ == backAt_ && !ActiveNode("tutorial")) {
        InputEvent back;
        back.kind = InputKind::Key;
        back.key = "back";
        keys_.push_back(back);
        return;
    }
    StepWord(game);
}
