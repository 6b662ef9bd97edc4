/*
 * Runs one puzzle level from loading to leaving: it reads the grid and picture, restores the
 * player's progress, wires the taps and then watches for typing, resizing and departure. Start
 * takes the level from the user data and must get the grid first, since layout, reveal and wiring
 * all read the puzzle. Play changes the puzzle state, and DrawBoard copies that state to the
 * widgets. Back and the advert callbacks only set flags such as back and interstitialClosed;
 * Update acts on them and loads the next scene, while leaving_ keeps a second departure from
 * starting.
 */
#include "screens/game/GameController.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/Game.h"
#include "core/GameHub.h"
#include "core/LevelData.h"
#include "crossword/GridAsset.h"
#include "crossword/LevelArchiveLayout.h"
#include "crossword/Letters.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "rules/GameEngine.h"
#include "screens/game/GameAdverts.h"
#include "screens/game/GameBoardView.h"
#include "screens/game/TutorialManager.h"
#include "screens/game/BoardLayout.h"
#include "screens/common/BaseSounds.h"
#include "ui/CrossWordCell.h"
#include "ui/Shake.h"

namespace {

constexpr int COLS = Grid::LEVEL_COLS;

Image* Background(CrossWordCell* v) { return v->GetNode().GetComponent<Image>(); }
Button* CellButton(CrossWordCell* v) { return v->GetNode().GetComponent<Button>(); }

}  // namespace

// ---------------------------------------------------------------- helpers

CrossWordCell* GameController::CellView(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < view.crosswordCells.size()
               ? view.crosswordCells[static_cast<size_t>(index)]
               : nullptr;
}

CrossWordCell* GameController::CellView(int32_t r, int32_t c) const {
    // The column needs its own check, because (0, COLS) would otherwise give index COLS, the first
    // cell of row 1. A row that is too large is caught by the size test in the other overload.
    if (r < 0 || c < 0 || c >= COLS)
        return nullptr;
    return CellView(r * COLS + c);
}

// Gives a reference, so what PassAllLevels writes through it lands in the user data that is saved.
// Both level indexes must exist there, as neither lookup is tested.
LevelData& GameController::Progress() const {
    UserData& user = *hub.userData;
    return *user.complectsData->At(currentLevel)->levelsData->At(currentLevelOfComplect);
}

bool GameController::LevelSolved() const {
    const LevelData& p = Progress();
    // A level with no word statuses recorded counts as unsolved; otherwise a single false entry is
    // enough to make it so.
    if (!p.wordsStatus)
        return false;
    for (const auto& entry : *p.wordsStatus)
        if (!entry.value)
            return false;
    return true;
}

bool GameController::IsTutorialLevel() const {
    return Economy::IsTutorialLevel(currentLevel, currentLevelOfComplect, hub.userData->tutorial3Passed);
}

void GameController::TapLetterButton(int i) {
    if (i < 0 || static_cast<size_t>(i) >= view.letters.size())
        return;
    PutLetter(i);
    const bool wasShowing = view.tutorialManager && view.tutorialManager->Skip();
    // Start shows no banner on a tutorial level. It comes here instead, once Skip returns true and
    // the level no longer counts as a tutorial one.
    if (wasShowing && !IsTutorialLevel())
        ShowBannerAdvert(hub);
}

// With reduced motion, the buttons take their new state without the tween.
void GameController::DrawBoard() { DrawBoard(ReduceMotion()); }

void GameController::DrawBoard(bool buttonsAtOnce) {
    const BoardColours colours{buttonNormal, LOCKED_TEXT, buttonNormal, TUTORIAL_GREEN, GUESSED_LETTER};
    DrawCells(puzzle, view, hub.userData->currentWord, colours);
    DrawLetterButtons(puzzle, view, colours, buttonsAtOnce);
}

void GameController::FillPool(int32_t word, size_t count) {
    const auto pool = currentLevel == 0 && currentLevelOfComplect == 0
                          ? hub.gameEngine->GetLettersWithCorrectWordFirst(word)
                          : hub.gameEngine->GetLetters(word);
    // The pool may hold fewer letters than asked for: a count of 14 with 10 letters takes 10,
    // where an unchecked end iterator would run past the pool.
    puzzle.SetPool(std::vector<std::string>(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(std::min(count, pool.size()))));
}

// ---------------------------------------------------------------- scene start

bool GameController::LoadLevel(int32_t c, int32_t l) {
    const std::string assetName = LevelAssetName(c, l, hub.lang);
    try {
        // The throws inside this block send an unopened level set and an empty grid down the same
        // path as a read error: logged, then false.
        if (!hub.gameState->currentLevelAssets)
            throw std::runtime_error("no level set is open");
        Grid grid = ReadGridAsset(hub.gameState->currentLevelAssets->LoadText(assetName), assetName);
        if (!grid.level)
            throw std::runtime_error("the grid has no words");
        // Only the first two levels of set 0 teach: l = 0 gives AnswerFirst, l = 1 gives
        // AnswerLetters, and l = 2 or any level of another set gives None.
        const auto teaching = c != 0 ? PuzzleState::Teaching::None
                              : l == 0 ? PuzzleState::Teaching::AnswerFirst
                              : l == 1 ? PuzzleState::Teaching::AnswerLetters
                                       : PuzzleState::Teaching::None;
        // The grid moves into the puzzle only after it has passed its check, so a failed load
        // leaves both puzzle and loaded_ as they were.
        puzzle = PuzzleState(std::move(grid), teaching);
        loaded_ = true;
        return true;
    } catch (const std::exception& e) {
        // Without its grid the level cannot be played: back to the levels screen.
        Log::Error("Level grid missing: " + std::string(e.what()));
        return false;
    }
}

// Reveals the cells opened by the level itself and those the player's progress shows, and returns
// whether progress alone accounts for every letter. Cells the level opens are shown but do not
// count towards that result.
bool GameController::RevealProgress() {
    const GameState& state = *hub.gameState;
    const LevelData& p = Progress();
    bool allPassed = true;
    auto isOpened = [&](int32_t w, int32_t i) {
        if (w < 0 || static_cast<size_t>(w) >= state.currentLevel.words.size())
            return false;
        const auto& opened = state.currentLevel.words[static_cast<size_t>(w)].openedIndexes;
        return opened && std::find(opened->begin(), opened->end(), i) != opened->end();
    };
    // A solved word shows all its letters. Otherwise the word's own flags decide, and an index
    // past their end counts as closed: with flags {true, false}, letter 0 shows while 1 and 2 do
    // not.
    auto progressShows = [&](int32_t w, int32_t i) {
        const bool* solved = p.wordsStatus ? p.wordsStatus->Find(w) : nullptr;
        if (solved && *solved)
            return true;
        const auto* letters = p.openedLetters ? p.openedLetters->Find(w) : nullptr;
        return letters && letters->has_value() && i < (*letters)->Count() && (**letters)[i];
    };
    const Grid& grid = puzzle.Layout();
    for (int32_t r = 0; r < grid.RowCount(); ++r)
        for (int32_t col = 0; col < COLS; ++col) {
            CrossWordCell* v = CellView(r, col);
            if (!v)
                continue;
            const CrosswordCell* cell = grid.CellAt(r, col);
            if (v->text)
                v->text->text.clear();
            // Views outside the grid's letters are switched off; DrawCells later relies on this
            // active state when it picks the open face.
            v->GetNode().SetActive(cell != nullptr);
            if (!cell)
                continue;
            // A crossing cell belongs to two words. Either one is enough to reveal it, but both
            // must show it for the level to count as passed: with the across word solved and the
            // down letter not opened, the cell is revealed and allPassed becomes false.
            for (const CrosswordCellNode* node : {cell->Across(), cell->Down()}) {
                if (!node)
                    continue;
                if (isOpened(node->index, node->indexOfLetter) || progressShows(node->index, node->indexOfLetter))
                    puzzle.Reveal(r, col);
                if (!progressShows(node->index, node->indexOfLetter))
                    allPassed = false;
            }
        }
    for (size_t w = 0; w < puzzle.Words().size(); ++w) {
        const bool* removed = p.hidedLetters ? p.hidedLetters->Find(static_cast<int32_t>(w)) : nullptr;
        puzzle.SetLettersRemoved(static_cast<int32_t>(w), removed && *removed);
    }
    // The revealed cells as locked: they no longer react to taps.
    for (int32_t k = 0; k < static_cast<int32_t>(view.crosswordCells.size()); ++k)
        if (CrossWordCell* v = CellView(k); v && puzzle.Cell(k).locked) {
            v->setGuessed();
            if (Image* back = Background(v))
                back->sprite = view.locked;
            if (v->text) {
                v->text->color = LOCKED_TEXT;
                v->text->text = puzzle.Cell(k).letter;
            }
        }
    return allPassed;
}

void GameController::WireInput() {
    const Grid& grid = puzzle.Layout();
    for (int32_t r = 0; r < grid.RowCount(); ++r)
        for (int32_t col = 0; col < COLS; ++col)
            if (CrossWordCell* v = CellView(r, col); v && grid.CellAt(r, col))
                if (Button* button = CellButton(v)) {
                    // Old listeners go first, so that one tap never runs two handlers. The row and
                    // column are captured by value because the loop variables move on.
                    button->RemoveAllListeners();
                    button->AddListener([this, r, col] { OnCellClick(r, col); });
                }
    const int count = hub.gameEngine->GetLetterCount();
    for (int i = 0; i < count && static_cast<size_t>(i) < view.letters.size(); ++i) {
        Button* button = view.letters[static_cast<size_t>(i)];
        button->RemoveAllListeners();
        button->AddListener([this, i] { TapLetterButton(i); });
    }
}

void GameController::LoadPicture(int32_t c, int32_t l) {
    // A level without its picture still plays.
    const std::string pictureName = LevelPictureName(c, l);
    try {
        // The picture comes from the level set LoadLevel has already found open, so this must run
        // after it. Both images are assigned only after loading succeeds, so a failure changes
        // neither.
        Sprite picture = GetNode().GetEngine().LoadSprite(
            pictureName, hub.gameState->currentLevelAssets->LoadBytes(pictureName), 1024);
        if (view.image)
            view.image->sprite = picture;
        if (view.scaleImage)
            view.scaleImage->sprite = picture;
    } catch (const std::exception& e) {
        Log::Error("Level picture missing: " + std::string(e.what()));
    }
}

void GameController::Start() {
    Engine& engine = GetNode().GetEngine();
    UserData& user = *hub.userData;
    currentLevel = user.currComplect;
    currentLevelOfComplect = user.currLevelOfComplect;
    if (!LoadLevel(currentLevel, currentLevelOfComplect)) {
        OnStart();
        // Update sees this flag and goes to the levels screen. Since started_ stays false, it does
        // no layout or typing on the way.
        back = true;
        leaving_ = true;
        return;
    }
    OnStart();
    started_ = true;
    WireTutorial();
    // Needs the loaded grid, whose extent decides the cell spacing.
    LayOutScreen();
    // A level whose progress shows every word is passed at once.
    if (RevealProgress()) {
        Log::Info("All passed");
        PassAllLevels();
    }
    engine.SetTargetFrameRate(30);
    if (view.topPanelText)
        view.topPanelText->text = std::to_string(currentLevelOfComplect + 1);
    if (view.cellPanel)
        view.cellPanel->SetActive(false);
    if (view.clickPanel)
        view.clickPanel->SetActive(true);
    WireInput();
    // A level that is complete already only shows its panel.
    if (LevelSolved()) {
        if (Economy::AsksForRating(currentLevelOfComplect))
            OpenRatePanel();
        // PassAllLevels above may have opened the panel already. The rate panel is asked for in
        // either case, and it hides the level card while it shows.
        if (!levelPanelOpened_)
            OpenFinishLevelPanel();
        return;
    }
    // Views beyond the number of buttons the puzzle uses are hidden.
    for (size_t i = 0; i < view.letters.size(); ++i)
        view.letters[i]->GetNode().SetActive(i < static_cast<size_t>(PuzzleState::BUTTONS));
    DrawLetterButtons(puzzle, view, {buttonNormal, LOCKED_TEXT, buttonNormal, TUTORIAL_GREEN, GUESSED_LETTER});
    LoadPicture(currentLevel, currentLevelOfComplect);
    if (!IsTutorialLevel())
        ShowBannerAdvert(hub);
    LogLevelStartedEvent(hub, currentLevel, currentLevelOfComplect);
    // A level can have every cell revealed without all its words being passed
    // (a crossing cell shown by its solved word only): no cell could be tapped
    // then, so the board is refreshed once now, which passes such a level.
    UpdateGrid();
}

// ---------------------------------------------------------------- board refresh

void GameController::UpdateGrid() {
    // Without a grid there is nothing to draw, and an empty puzzle must not be taken for a
    // finished one.
    if (!loaded_)
        return;
    DrawBoard();
    // Once the level panel has opened in this visit there is nothing left to pass.
    if (puzzle.AllLocked() && !levelPanelOpened_) {
        Log::Info("All Passed");
        PassAllLevels();
    }
}

// ---------------------------------------------------------------- per frame, back

void GameController::Update() {
    // At most one branch below runs per frame, in order of priority: going back, moving on after
    // the interstitial, a paid video, then a video closed unpaid. Testing the payment before the
    // close matters when both flags are set in the same frame, as the reward then still moves the
    // level on.
    OnUpdate();
    TapEndsEffects();
    if (back) {
        back = false;
        leaving_ = true;
        HideBannerAdvert(hub);
        LoadScene(LEVELS_SCENE);
    } else if (interstitialClosed) {
        // Cleared before paying, so the coins are added once even if another frame runs before the
        // scene changes.
        interstitialClosed = false;
        leaving_ = true;
        // Only a level finished during this visit pays its coins.
        if (finishedHere_) {
            CoinsComeFrom(view.finishLevelPanel ? view.finishLevelPanel->Find("Card/nextLevelButton") : nullptr);
            hub.gameEngine->AddMoney(LEVEL_REWARD);
        }
        AdvanceLevel(true);
    } else if (hub.gameState->rewardVideoRewardedWin) {
        // No coins are added here, because DoubleReward passed the amount along with the video
        // request. The flag is cleared below even when this screen did not ask for the video, so a
        // shop reward cannot linger and be taken for a doubling one.
        if (doubleCalled && !leaving_) {
            doubleCalled = false;
            leaving_ = true;
            AdvanceLevel(false);
        }
        hub.gameState->rewardVideoRewardedWin = false;
    } else if (doubleVideoClosed_) {
        // The doubling video closed without paying.
        doubleVideoClosed_ = false;
        doubleCalled = false;
    }
    if (!leaving_ && started_ && loaded_) {
        // A resized window or a turned phone: the same state, laid out anew.
        const ScreenInfo& screen = GetNode().GetEngine().Screen();
        // LayOutScreen stores the size and insets it used, so a change costs one new layout and
        // not one in every frame.
        if (!(laidOutFor_.canvas == screen.canvasSize) || !(laidOutFor_.insets == screen.safeAreaInsets))
            LayOutScreen();
        const Input& input = GetNode().GetEngine().GetInput();
        if (!input.TypedText().empty())
            OnTypedText(input.TypedText());
        if (input.KeyDown("BackSpace"))
            TakeBackLastLetter();
    }
}

void GameController::AdvanceLevel(bool hideBanner) {
    // Read before NextLevel, which may move the user on to another set. The game scene is reloaded
    // only within the same set; a new set, or no next level, leads to the levels screen, and only
    // that route can hide the banner.
    const int32_t complect = hub.userData->currComplect;
    if (hub.gameEngine->NextLevel() && hub.userData->currComplect == complect) {
        LoadScene(GAME_SCENE);
    } else {
        if (hideBanner)
            HideBannerAdvert(hub);
        LoadScene(LEVELS_SCENE);
    }
}

void GameController::Back() {
    if (leaving_ || back)
        return;
    PlayButtonSound();
    // The first two levels leave without an advert. Here back alone blocks a second tap until
    // Update runs.
    if (IsFirstTwoLevels()) {
        back = true;
        return;
    }
    leaving_ = true;   // no second request while the advert shows
    std::weak_ptr<bool> alive = alive_;   // the advert may close after this screen is gone
    RequestInterstitialThen(hub, [this, alive] {
        if (alive.lock())
            back = true;
    });
}

bool GameController::CloseTopPanel() {
    // Closes one panel per call, the topmost first, and returns true when it did. False tells the
    // caller that nothing was open to close.
    if (BaseControllerCore::CloseTopPanel())
        return true;
    auto shows = [](const Node* n) { return n && n->ActiveSelf(); };
    if (shows(view.scaleImageView)) {   // drawn over the other panels
        CloseImageScale();
        return true;
    }
    if (shows(view.ratePanel)) {
        CloseRatePanel();   // not a refusal: the request comes again on a later sixth level
        return true;
    }
    const bool tutorialShows = view.tutorialManager && view.tutorialManager->GetNode().ActiveSelf();
    // While the tutorial shows, the hint panel is left open and the call reports nothing closed.
    if (shows(view.hintPanel) && !tutorialShows) {
        CloseHintPanel();
        return true;
    }
    return false;
}

void GameController::LayOutScreen() {
    if (!loaded_)
        return;
    const ScreenInfo& screen = GetNode().GetEngine().Screen();
    const GridExtent extent = ExtentOf(puzzle.Layout());
    // Without a top panel the bar's bottom edge counts as 0, so the layout gets the full height.
    const BoardLayout layout = LayOutBoard({screen.canvasSize, screen.safeAreaInsets, view.topPanel ? TopBarBottom() : 0,
                                            extent.Rows(), extent.Cols()});
    ApplyBoardLayout(view, layout, extent);
    cellSide_ = layout.pitch;
    // Update compares the screen with this record, so it has to hold the same values the layout
    // was just made from.
    laidOutFor_ = {screen.canvasSize, screen.safeAreaInsets};
}
