#include "screens/game/GameController.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/Game.h"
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

const std::string& GameController::CellText(const CrossWordCell* cell) {
    static const std::string empty;
    return cell && cell->text ? cell->text->text : empty;
}

void GameController::SetCellText(CrossWordCell* cell, const std::string& text) {
    if (cell && cell->text)
        cell->text->text = text;
}

bool GameController::IsLocked(const CrossWordCell* cell) { return cell && cell->guessed; }

bool GameController::IsLetterCell(int32_t r, int32_t c) const { return grid && grid->CellAt(r, c) != nullptr; }

CrossWordCell* GameController::CellView(int32_t r, int32_t c) const {
    if (r < 0 || c < 0 || c >= COLS)
        return nullptr;
    const size_t at = static_cast<size_t>(r * COLS + c);
    return at < view.crosswordCells.size() ? view.crosswordCells[at] : nullptr;
}

LevelData& GameController::Progress() const {
    UserData& user = *Game::userData;
    return *user.complectsData->At(currentLevel)->levelsData->At(currentLevelOfComplect);
}

bool GameController::LevelSolved() const {
    const LevelData& p = Progress();
    if (!p.wordsStatus)
        return false;
    for (const auto& entry : *p.wordsStatus)
        if (!entry.value)
            return false;
    return true;
}

bool GameController::IsTutorialLevel() const {
    return currentLevel == 0 &&
           (currentLevelOfComplect < 2 || (currentLevelOfComplect == 2 && !Game::userData->tutorial3Passed));
}

int GameController::IndexOfLetterButton(const Button* button) const {
    for (size_t i = 0; i < view.letters.size(); ++i)
        if (view.letters[i] == button)
            return static_cast<int>(i);
    return -1;
}

void GameController::TapLetterButton(int i) {
    if (i < 0 || static_cast<size_t>(i) >= view.letters.size())
        return;
    Button* button = view.letters[static_cast<size_t>(i)];
    Node* image = button->GetNode().FindChild("Image");
    PutLetter(button, view.letterTexts[static_cast<size_t>(i)], image ? image->GetComponent<Image>() : nullptr);
    const bool wasShowing = view.tutorialManager && view.tutorialManager->Skip();
    if (wasShowing && !IsTutorialLevel())
        ShowBannerAdvert();
}

// ---------------------------------------------------------------- scene start

void GameController::Reveal(CrossWordCell* v, const CrosswordCell& cell) {
    v->setGuessed();
    if (Image* back = Background(v))
        back->sprite = view.locked;
    if (v->text) {
        v->text->color = LOCKED_TEXT;
        v->text->text = cell.letter;
    }
}

void GameController::Start() {
    Engine& engine = GetNode().GetEngine();
    UserData& user = *Game::userData;
    GameState& state = *Game::gameState;

    // 2.-4. The level, its grid and its words.
    const int32_t c = user.currComplect;
    const int32_t l = user.currLevelOfComplect;
    currentLevel = c;
    currentLevelOfComplect = l;
    LevelData& p = Progress();
    const std::string assetName = LevelAssetName(c, l, Game::lang);
    try {
        if (!state.currentLevelAssets)
            throw std::runtime_error("no level set is open");
        grid = ReadGridAsset(state.currentLevelAssets->LoadText(assetName), assetName);
        if (!grid->level)
            throw std::runtime_error("the grid has no words");
    } catch (const std::exception& e) {
        // Without its grid the level cannot be played: back to the levels screen.
        Log::Error("Level grid missing: " + std::string(e.what()));
        grid.reset();
        OnStart();
        back = true;
        leaving_ = true;
        return;
    }
    for (const Word& word : grid->level->words) {
        originalWords.push_back(UpperCase(word.word));
        words.push_back(BoardFormOfAnswer(word.word));
    }

    // 5.
    OnStart();
    started_ = true;
    // 6. The cells, with what is revealed already.
    LayOutScreen();
    bool allPassed = true;
    auto isOpened = [&](int32_t w, int32_t i) {
        if (w < 0 || static_cast<size_t>(w) >= state.currentLevel.words.size())
            return false;
        const auto& opened = state.currentLevel.words[static_cast<size_t>(w)].openedIndexes;
        return opened && std::find(opened->begin(), opened->end(), i) != opened->end();
    };
    auto progressShows = [&](int32_t w, int32_t i) {
        const bool* solved = p.wordsStatus ? p.wordsStatus->Find(w) : nullptr;
        if (solved && *solved)
            return true;
        const auto* letters = p.openedLetters ? p.openedLetters->Find(w) : nullptr;
        return letters && letters->has_value() && i < (*letters)->Count() && (**letters)[i];
    };
    for (int32_t r = 0; r < grid->RowCount(); ++r) {
        const auto& row = grid->rowList[static_cast<size_t>(r)].cells;
        for (int32_t col = 0; col < static_cast<int32_t>(row.size()); ++col) {
            CrossWordCell* v = CellView(r, col);
            if (!v)
                continue;
            const CrosswordCell* cell = grid->CellAt(r, col);
            SetCellText(v, "");
            if (!cell) {
                v->GetNode().SetActive(false);
                continue;
            }
            v->GetNode().SetActive(true);
            for (const CrosswordCellNode* node : {cell->Across(), cell->Down()}) {
                if (!node)
                    continue;
                if (isOpened(node->index, node->indexOfLetter))
                    Reveal(v, *cell);
                if (progressShows(node->index, node->indexOfLetter))
                    Reveal(v, *cell);
                else
                    allPassed = false;
            }
            if (Button* button = CellButton(v)) {
                button->RemoveAllListeners();
                button->AddListener([this, r, col] { OnCellClick(r, col); });
            }
        }
    }
    // 7.
    if (allPassed) {
        Log::Info("All passed");
        PassAllLevels();
    }
    // 8.-11.
    engine.SetTargetFrameRate(30);
    if (view.topPanelText)
        view.topPanelText->text = std::to_string(l + 1);
    if (view.cellPanel)
        view.cellPanel->SetActive(false);
    if (view.clickPanel)
        view.clickPanel->SetActive(true);
    const int count = Game::gameEngine->GetLetterCount();
    for (int i = 0; i < count && static_cast<size_t>(i) < view.letters.size(); ++i) {
        Button* button = view.letters[static_cast<size_t>(i)];
        button->RemoveAllListeners();
        button->AddListener([this, i] { TapLetterButton(i); });
    }
    // 12. A level that is complete already only shows its panel.
    if (LevelSolved()) {
        if (view.money)
            view.money->text = std::to_string(user.money);
        if ((l + 1) % 6 == 0)
            OpenRatePanel();
        if (!levelPanelOpened_)
            OpenFinishLevelPanel();
        return;
    }
    // 13.
    for (size_t i = 0; i < view.letters.size(); ++i) {
        Node& node = view.letters[i]->GetNode();
        if (i < 14) {
            view.letterImages[i]->sprite = view.button;
            view.letterTexts[i]->color = buttonNormal;
            node.SetActive(true);
        } else {
            node.SetActive(false);
        }
    }
    // 14. Per-word bookkeeping.
    for (size_t w = 0; w < words.size(); ++w) {
        clickedButtonImages.emplace_back();
        clickedButtonTexts.emplace_back();
        clickedButtons.emplace_back();
        answerCellTexts.emplace_back();
        const bool* hided = p.hidedLetters ? p.hidedLetters->Find(static_cast<int32_t>(w)) : nullptr;
        hidedLetters.push_back(hided && *hided);
        const size_t n = SplitLetters(words[w]).size();
        clickedButtons[w].assign(n, nullptr);
        clickedButtonImages[w].assign(n, nullptr);
        clickedButtonTexts[w].assign(n, nullptr);
    }
    // 15. Each word's cells in reading order.
    auto wordSlot = [&](const CrosswordCellNode* node) -> std::vector<CrossWordCell*>* {
        if (!node || node->index < 0 || static_cast<size_t>(node->index) >= answerCellTexts.size())
            return nullptr;
        return &answerCellTexts[static_cast<size_t>(node->index)];
    };
    for (int32_t r = 0; r < grid->RowCount(); ++r) {
        const int32_t width = static_cast<int32_t>(grid->rowList[static_cast<size_t>(r)].cells.size());
        for (int32_t col = 0; col < width; ++col) {
            const CrosswordCell* cell = grid->CellAt(r, col);
            if (!cell)
                continue;
            if (cell->Across() && cell->Across()->isStartOfWord)
                if (auto* slot = wordSlot(cell->Across()))
                    for (int32_t b = col; b < width && IsLetterCell(r, b); ++b)
                        slot->push_back(CellView(r, b));
            if (cell->Down() && cell->Down()->isStartOfWord)
                if (auto* slot = wordSlot(cell->Down()))
                    for (int32_t a = r; a < grid->RowCount() && IsLetterCell(a, col); ++a)
                        slot->push_back(CellView(a, col));
        }
    }
    // 16. The picture; a level without one still plays.
    const std::string pictureName = LevelPictureName(c, l);
    try {
        Sprite picture = engine.LoadSprite(pictureName, state.currentLevelAssets->LoadBytes(pictureName), 1024);
        if (view.image)
            view.image->sprite = picture;
        if (view.scaleImage)
            view.scaleImage->sprite = picture;
    } catch (const std::exception& e) {
        Log::Error("Level picture missing: " + std::string(e.what()));
    }
    // 17.
    if (IsTutorialLevel()) {
        if (view.tutorialManager)
            view.tutorialManager->AttachSkip(this);
    } else {
        ShowBannerAdvert();
    }
    // 18.
    LogLevelStartedEvent(c, l);
    // A level can have every cell revealed without passing at step 7 (a
    // crossing cell shown by its solved word only): no cell could be tapped
    // then, so the board is refreshed once now, which passes such a level.
    UpdateGrid();
}

// ---------------------------------------------------------------- board refresh

void GameController::UpdateGrid() {
    if (!grid)
        return;
    bool allPassed = true;
    // The selected word filled to its end without being solved: a wrong answer.
    bool wrong = currentIndex >= 0 && static_cast<size_t>(currentIndex) < answerCellTexts.size();
    if (wrong) {
        const auto& cells = answerCellTexts[static_cast<size_t>(currentIndex)];
        wrong = std::all_of(cells.begin(), cells.end(), [](CrossWordCell* v) { return !CellText(v).empty(); }) &&
                std::any_of(cells.begin(), cells.end(), [](CrossWordCell* v) { return !v->guessed; });
    }
    if (wrong && wrongWord_ != currentIndex)
        AnswerWrongWord(answerCellTexts[static_cast<size_t>(currentIndex)]);
    wrongWord_ = wrong ? currentIndex : -1;
    for (int32_t i = 0; i < grid->RowCount(); ++i) {
        const int32_t width = static_cast<int32_t>(grid->rowList[static_cast<size_t>(i)].cells.size());
        for (int32_t j = 0; j < width; ++j) {
            CrosswordCell* cell = grid->CellAt(i, j);
            CrossWordCell* v = CellView(i, j);
            if (!cell || !v)
                continue;
            if (Node* comma = view.commas.size() > static_cast<size_t>(i * COLS + j) ? view.commas[static_cast<size_t>(i * COLS + j)] : nullptr)
                comma->SetActive(false);
            Image* back = Background(v);
            if (cell->active) {
                UpdateComma(i, j);
                if (cell == activeCell) {
                    if (back)
                        back->sprite = view.active;
                    if (v->text)
                        v->text->color = LOCKED_TEXT;
                    allPassed = false;
                } else {
                    cell->active = false;
                }
            } else if (v->guessed) {
                UpdateComma(i, j);
                if (back)
                    back->sprite = view.locked;
                if (v->text)
                    v->text->color = LOCKED_TEXT;
            } else if (cell->highlighted) {
                UpdateComma(i, j);
                if (back)
                    back->sprite = wrong ? view.wrong : view.now;
                if (v->text)
                    v->text->color = LOCKED_TEXT;
                allPassed = false;
            } else if (v->GetNode().ActiveSelf() && CellButton(v) && CellButton(v)->enabled) {
                if (back)
                    back->sprite = view.open;
                if (v->text)
                    v->text->color = buttonNormal;
                allPassed = false;
            }
        }
    }
    // Once the level panel has opened in this visit there is nothing left to pass.
    if (allPassed && !levelPanelOpened_) {
        Log::Info("All Passed");
        PassAllLevels();
    }
}

// A word has just turned out wrong: its cells shake, the wrong sound plays
// and the phone buzzes; its letters stay for the player to take back.
void GameController::AnswerWrongWord(const std::vector<CrossWordCell*>& cells) {
    if (view.shake) {
        std::vector<Node*> nodes;
        for (CrossWordCell* v : cells)
            if (v)
                nodes.push_back(&v->GetNode());
        view.shake->Play(nodes);
    }
    GameSounds::Play(GetEngine(), GameSound::Wrong);
    GetEngine().GetBackend().Vibrate(WRONG_VIBRATION_MS);
}

void GameController::UpdateComma(int32_t i, int32_t j) {
    const CrosswordCell* cell = grid ? grid->CellAt(i, j) : nullptr;
    if (!cell)
        return;
    const int32_t w = Game::userData->currentWord;
    const CrosswordCellNode* node = highlightAcross ? cell->Across() : cell->Down();
    if (!node || node->index != w)
        return;
    const int32_t candidate = i * COLS + j - (highlightAcross ? 1 : COLS);
    if (candidate < 1 || w < 0 || static_cast<size_t>(w) >= originalWords.size())
        return;
    // Letter positions at which a further part of the answer begins.
    const std::vector<std::string> chars = SplitLetters(originalWords[static_cast<size_t>(w)]);
    int32_t spaces = 0;
    for (size_t a = 0; a < chars.size(); ++a) {
        if (chars[a] != " ")
            continue;
        if (static_cast<int32_t>(a) - spaces == node->indexOfLetter) {
            if (static_cast<size_t>(candidate) < view.commas.size() && view.commas[static_cast<size_t>(candidate)])
                view.commas[static_cast<size_t>(candidate)]->SetActive(true);
            return;
        }
        ++spaces;
    }
}

// ---------------------------------------------------------------- per frame, back

void GameController::Update() {
    OnUpdate();
    if (back) {
        back = false;
        leaving_ = true;
        HideBannerAdvert();
        LoadScene(LEVELS_SCENE);
    } else if (interstitialClosed) {
        interstitialClosed = false;
        leaving_ = true;
        // Only a level finished during this visit pays its coins.
        if (finishedHere_) {
            CoinsComeFrom(view.finishLevelPanel ? view.finishLevelPanel->Find("Card/nextLevelButton") : nullptr);
            Game::gameEngine->AddMoney(LEVEL_REWARD);
        }
        AdvanceLevel(true);
    } else if (Game::gameState->rewardVideoRewardedWin) {
        if (doubleCalled && !leaving_) {
            doubleCalled = false;
            leaving_ = true;
            AdvanceLevel(false);
        }
        Game::gameState->rewardVideoRewardedWin = false;
    } else if (doubleVideoClosed_) {
        // The doubling video closed without paying.
        doubleVideoClosed_ = false;
        doubleCalled = false;
    }
    if (!leaving_ && started_) {
        // A resized window or a turned phone: the same state, laid out anew.
        const ScreenInfo& screen = GetNode().GetEngine().Screen();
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
    const int32_t complect = Game::userData->currComplect;
    if (Game::gameEngine->NextLevel() && Game::userData->currComplect == complect) {
        LoadScene(GAME_SCENE);
    } else {
        if (hideBanner)
            HideBannerAdvert();
        LoadScene(LEVELS_SCENE);
    }
}

void GameController::Back() {
    if (leaving_ || back)
        return;
    PlayButtonSound();
    if (IsFirstTwoLevels()) {
        back = true;
        return;
    }
    leaving_ = true;   // no second request while the advert shows
    std::weak_ptr<bool> alive = alive_;   // the advert may close after this screen is gone
    RequestInterstitialThen([this, alive] {
        if (alive.lock())
            back = true;
    });
}

bool GameController::CloseTopPanel() {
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
    if (shows(view.hintPanel) && !tutorialShows) {
        CloseHintPanel();
        return true;
    }
    return false;
}

void GameController::LayOutScreen() {
    if (!grid)
        return;
    const ScreenInfo& screen = GetNode().GetEngine().Screen();
    const GridExtent extent = ExtentOf(*grid);
    const BoardLayout layout = LayOutBoard({screen.canvasSize, screen.safeAreaInsets, view.topPanel ? TopBarBottom() : 0,
                                            extent.Rows(), extent.Cols()});
    ApplyBoardLayout(view, layout, extent);
    cellSide_ = layout.pitch;
    laidOutFor_ = {screen.canvasSize, screen.safeAreaInsets};
}
