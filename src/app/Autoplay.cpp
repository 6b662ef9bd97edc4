#include "app/Autoplay.h"

#include <algorithm>
#include <cctype>

#include "core/Game.h"
#include "core/UserData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/NodeFinder.h"
#include "screens/GameController.h"

namespace {

int32_t DigitsOf(const std::string& text) {
    int32_t n = 0;
    for (char ch : text)
        if (std::isdigit(static_cast<unsigned char>(ch)))
            n = n * 10 + (ch - '0');
    return n;
}

}  // namespace

Autoplay::Autoplay(Engine& engine, int levels, uint64_t seed, std::filesystem::path dataDir, std::string language)
    : engine_(engine), levels_(levels), rng_(seed), dataDir_(std::move(dataDir)), language_(std::move(language)) {}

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

std::string Autoplay::LevelName() const {
    return "level " + std::to_string(level_.second + 1) + " of set " + std::to_string(level_.first);
}

void Autoplay::CheckBooks(const std::string& where) {
    if (!started_ || !Game::userData)
        return;
    if (auto line = ledger_.Check(Game::userData->money, where))
        return Fail(*line);
    if (auto line = saves_.Check())
        Fail(*line);
}

Node* Autoplay::ActiveNode(const char* name) const {
    NodeLookup found = FindNode(engine_, name);
    return found.node && found.node->ActiveInHierarchy() ? found.node : nullptr;
}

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
    if (done_)
        return false;
    if (!keys_.empty()) {
        engine_.InjectInput(std::move(keys_.front()));
        keys_.pop_front();
        wait_ = 2;
        return true;
    }
    if (level_.first >= 0 && finishing_ < 0 && ++levelFrames_ > LEVEL_FRAME_LIMIT) {
        Fail(LevelName() + " did not end solved within " + std::to_string(LEVEL_FRAME_LIMIT / 60) + " s of play");
        return false;
    }
    if (wait_ > 0) {
        --wait_;
        return true;
    }
    if (finishing_ >= 0) {
        if (finishing_-- == 0) {
            CheckBooks("at the end");
            done_ = true;
            return false;
        }
        return true;
    }
    if (!engine_.SceneLoadPending())
        Step();
    return !done_;
}

void Autoplay::StartFinishing() {
    finishing_ = 30;   // payments of the last frames land before the books are closed
    level_ = {-1, -1};
}

void Autoplay::StepAdverts(bool& acted) {
    acted = true;
    if (ActiveNode("HouseRewardedVideo")) {
        if (!videoOnScreen_) {
            videoOnScreen_ = true;
            closeVideoEarly_ = Chance(3);
        }
        if (Node* close = TappableNode("HouseRewardedVideo/Close"); close && closeVideoEarly_) {
            pendingVideo_ = 0;
            videoOnScreen_ = false;
            return Tap(*close);
        }
        wait_ = 10;
        return;
    }
    if (videoOnScreen_) {   // the video ran to its end: it pays
        videoOnScreen_ = false;
        ledger_.Earn(pendingVideo_);
        pendingVideo_ = 0;
    }
    if (ActiveNode("HouseInterstitial")) {
        if (Node* close = TappableNode("HouseInterstitial/Close"))
            return Tap(*close);
        wait_ = 10;
        return;
    }
    if (Node* ok = TappableNode("NoVideoOk")) {
        pendingVideo_ = 0;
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

void Autoplay::StepMain() {
    if (ActiveNode("LoadingScreen")) {
        if (Node* ok = TappableNode("ChooseDefaultLanguage"))
            return Tap(*ok, 5);
        if (Node* accept = TappableNode("AcceptAgreement"))
            return Tap(*accept, 5);
        wait_ = 5;
        return;
    }
    if (!ActiveNode("MainScreen")) {
        wait_ = 5;
        return;
    }
    if (!started_ && !language_.empty() && Game::lang != language_) {
        // The settings' language buttons switch the whole game over.
        if (++languageTaps_ > 6)
            return Fail("the settings do not switch the game to " + language_ + " (it stays " + Game::lang + ")");
        const std::string name = "SettingsPanel/Card/Lang_" + language_;
        if (Node* lang = TappableNode(name.c_str()))
            return Tap(*lang, SCENE_CHANGE_FRAMES);
        if (Node* settings = TappableNode("SettingsButton"))
            return Tap(*settings, 5);
        wait_ = 5;
        return;
    }
    if (!started_) {
        started_ = true;
        ledger_.Start(Game::userData->money);
        saves_.Take(dataDir_, Game::lang);
    }
    if (Node* gift = TappableNode("GetGift")) {
        NodeLookup regard = FindNode(engine_, "DailyRegardPanel/Card/Amount/Regard");
        const Label* label = regard.node ? regard.node->GetComponent<Label>() : nullptr;
        ledger_.Earn(label ? DigitsOf(label->text) : 0);
        return Tap(*gift, 5);
    }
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
        return StartFinishing();   // nothing left to play
    CheckBooks("on the main screen");
    if (done_)
        return;
    if (played_ >= levels_)
        return StartFinishing();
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

void Autoplay::StepGame(GameController& game) {
    const std::pair<int32_t, int32_t> level{Game::userData->currComplect, Game::userData->currLevelOfComplect};
    if (&game != visit_ || level != level_) {
        if (level != level_) {
            if (played_ >= levels_)
                return StartFinishing();
            levelFrames_ = gameSteps_ = 0;
            backAt_ = Chance(3) ? 1 + static_cast<int>(rng_() % 20) : -1;
            CheckBooks("at the start of level " + std::to_string(level.second + 1) + " of set " +
                       std::to_string(level.first));
        }
        visit_ = &game;
        level_ = level;
        playedThisVisit_ = rewardTaken_ = doubleTried_ = false;
        target_ = -1;
        hint_ = Hint::None;
    }
    if (game.Leaving() || done_) {
        wait_ = 5;
        return;
    }
    if (Node* rate = TappableNode("avoidRateButton"))
        return Tap(*rate);
    if (ActiveNode("finishLevelPanel")) {
        if (!game.LevelSolved())
            return Fail(LevelName() + " shows its level panel but is not solved");
        if (!playedThisVisit_)
            return StartFinishing();   // an earlier visit solved it: nothing new to play
        if (!rewardTaken_) {
            rewardTaken_ = true;
            if (++played_ % 6 == 0)   // the levels screen and the shop's video again, now and then
                levelsVisited_ = shopVisited_ = false;
        }
        Node* twice = TappableNode("doubleButton");
        if (twice && !doubleTried_ && Chance(2)) {
            doubleTried_ = true;
            pendingVideo_ = GameController::DOUBLE_REWARD;
            return Tap(*twice, 5);
        }
        if (Node* next = TappableNode("nextLevelButton")) {
            ledger_.Earn(GameController::LEVEL_REWARD);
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
        for (const char* name : {"tutorialOpenLetterButton", "tutorialHintButton"})
            if (Node* node = TappableNode(name)) {
                playedThisVisit_ = true;
                return Tap(*node);
            }
    }
    if (ActiveNode("hintPanel")) {
        const Hint hint = std::exchange(hint_, Hint::None);
        const char* name = hint == Hint::OpenLetter      ? "openLetterButton"
                           : hint == Hint::RemoveLetters ? "removeLettersButton"
                           : hint == Hint::GuessWord     ? "guessWordButton"
                                                         : "closeHintPanel";
        if (hint == Hint::OpenLetter)
            ledger_.Spend(GameController::OPEN_LETTER_PRICE);
        else if (hint == Hint::RemoveLetters)
            ledger_.Spend(GameController::REMOVE_LETTERS_PRICE);
        else if (hint == Hint::GuessWord)
            ledger_.Spend(GameController::GUESS_WORD_PRICE);
        playedThisVisit_ = true;   // a hint may fill the last cells of the level
        if (Node* node = TappableNode(name))
            return Tap(*node, 3);
        return Fail("the hint panel has no " + std::string(name) + " to tap on " + LevelName());
    }
    if (++gameSteps_ == backAt_ && !ActiveNode("tutorial")) {
        InputEvent back;
        back.kind = InputKind::Key;
        back.key = "back";
        keys_.push_back(back);
        return;
    }
    StepWord(game);
}
