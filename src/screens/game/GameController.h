#pragma once
// The puzzle screen ("GAME"): one level's picture, its crossword board and the
// 14 letter buttons. The controller is one class whose operations are spread
// over a few files by concern:
//   GameController.cpp  scene start, board refresh, separators, per-frame step, back
//   GameSelection.cpp   cell taps, word marking, the cursor, the letter buttons' refresh
//   GameEntry.cpp       placing and taking back letters, answers, checking, random word
//   GameHints.cpp       the paid and free hints
//   GameCompletion.cpp  word and level panels, rewards, the next level, rating
//   GameKeyboard.cpp    typing on a desktop keyboard
//   GameScale.cpp       the enlarged picture
// docs/scenes.md lists the node names of the scene.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/LevelData.h"
#include "crossword/Grid.h"
#include "engine/Routine.h"
#include "rules/Stars.h"
#include "screens/common/BaseController.h"
#include "screens/game/GameView.h"

class Button;
class CrossWordCell;
class Image;
class Label;
class PinchZoom;

class GameController : public BaseController<GameView> {
public:
    static constexpr Color TUTORIAL_GREEN{21, 94, 40, 255};   // dark enough to read on the yellow letter buttons
    static constexpr Color GUESSED_LETTER{255, 144, 0, 255};
    static constexpr Color LOCKED_TEXT{255, 255, 255, 255};
    static constexpr int32_t LEVEL_REWARD = 40;
    static constexpr int32_t DOUBLE_REWARD = 80;
    static constexpr int32_t OPEN_LETTER_PRICE = 50;
    static constexpr int32_t REMOVE_LETTERS_PRICE = 100;
    static constexpr int32_t GUESS_WORD_PRICE = 200;
    static constexpr double CELL_ANIMATION_SECONDS = 0.1;
    static constexpr float MAX_CELL_SIDE = 150;   // a small grid's cells grow no bigger
    // The cell animators' trigger for a typed letter that cannot be placed.
    static constexpr const char* REFUSED_TRIGGER = "refused";

    // ---- state, in declaration order ----
    std::vector<std::vector<Image*>> clickedButtonImages;
    std::vector<std::vector<Label*>> clickedButtonTexts;
    std::vector<std::vector<Button*>> clickedButtons;
    Color buttonNormal{61, 85, 107, 255};   // 0.239, 0.333, 0.42
    PinchZoom* pinchZoom = nullptr;
    Vec2 scale{1, 1};
    std::vector<std::vector<CrossWordCell*>> answerCellTexts;
    std::vector<bool> hidedLetters;
    std::optional<Grid> grid;
    int32_t currentIndex = -1;
    bool highlightAcross = false;
    CrosswordCell* activeCell = nullptr;
    std::vector<std::string> originalWords;
    std::vector<std::string> words;
    int32_t currRow = 0, currCol = 0;
    int32_t startRow = 0, startCol = 0;
    bool interstitialClosed = false;
    bool back = false;
    bool doubleCalled = false;
    std::mt19937 rand{std::random_device{}()};
    int32_t currentLevel = 0;
    int32_t currentLevelOfComplect = 0;

    // ---- engine hooks ----
    void Start() override;
    void Update() override;

    // ---- board (GameController.cpp) ----
    void Back() override;
    // The back key closes the common panels, then the enlarged picture, the
    // rate panel and the hint panel (not while the tutorial leads it).
    bool CloseTopPanel() override;
    void UpdateGrid();
    void UpdateComma(int32_t i, int32_t j);
    void AnswerWrongWord(const std::vector<CrossWordCell*>& cells);
    static constexpr int WRONG_VIBRATION_MS = 60;

    // ---- selection (GameSelection.cpp) ----
    void OnCellClick(int32_t r, int32_t c);
    bool IsCellActive(int32_t r, int32_t c) const;
    bool IsCellHighlighted(int32_t r, int32_t c) const;
    void HighlightWordAcross(int32_t r, int32_t c);
    void HighlightWordDown(int32_t r, int32_t c);
    void SetActiveCell(int32_t r, int32_t c);
    void SetActiveCellNext();
    Routine UpdateButtons();
    // Starts UpdateButtons on this screen's node.
    void StartUpdateButtons();

    // ---- entry (GameEntry.cpp) ----
    void PutLetter(Button* cell, Label* letter, Image* image);
    bool RemoveLetter(int32_t index);
    void ClearAnswerText();
    std::string GetAnswer() const { return GetAnswer(currentIndex); }
    std::string GetAnswer(int32_t index) const;
    // `how` filled the word's last cells: the word hint's words earn no star.
    bool Check(SolvedBy how = SolvedBy::Letters);
    Routine animateAnswers(std::vector<int32_t> indexes);
    void ChooseRandomWord();

    // ---- hints (GameHints.cpp) ----
    void OpenHintPanel();
    void CloseHintPanel();
    void OpenLetter();
    void RemoveLetters(bool free);
    void GuessTheWord();
    void OpenFirstLetter();

    // ---- completion (GameCompletion.cpp) ----
    void OpenFinishPanel();
    void CloseFinishPanel();
    void OpenFinishLevelPanel();
    void CloseFinishLevelPanel();
    void PassAllLevels();
    void ShowSpecialRewardOnWinPanel();
    void DoubleReward();
    void NextLevel();
    void OpenRatePanel();
    void CloseRatePanel();
    void RateApp() override;
    void AvoidRate();
    void ShowTutorial();

    // ---- enlarged picture (GameScale.cpp) ----
    void OpenImageScale();
    void CloseImageScale();

    // ---- keyboard (GameKeyboard.cpp) ----
    // Typed text: each letter acts as a tap on the first free letter button
    // showing it. Backspace takes back the letter placed last.
    void OnTypedText(const std::string& text);
    void TakeBackLastLetter();
    // The feedback for a typed letter that no free button shows.
    void RefuseLetter();

    // ---- helpers the units share ----
    // The letter button index of a button, or -1.
    int IndexOfLetterButton(const Button* button) const;
    // The tap of letter button i, as its listener runs it.
    void TapLetterButton(int i);
    bool IsTutorialLevel() const;
    // Set 0, level 0 or 1.
    bool IsFirstTwoLevels() const { return currentLevel == 0 && currentLevelOfComplect < 2; }
    bool IsLetterCell(int32_t r, int32_t c) const;
    CrossWordCell* CellView(int32_t r, int32_t c) const;
    // The level's progress record (never null once the scene has started).
    LevelData& Progress() const;
    bool LevelSolved() const;
    // The letter of a cell view's label, "" when empty.
    static const std::string& CellText(const CrossWordCell* cell);
    static void SetCellText(CrossWordCell* cell, const std::string& text);
    static bool IsLocked(const CrossWordCell* cell);
    // The distance between neighbouring cells on the board as laid out.
    float CellSide() const { return cellSide_; }
    // Whether the screen has begun to leave (a scene change is on its way).
    bool Leaving() const { return leaving_; }

private:
    // Places the picture, the board, its cells and the letter strip for the
    // screen and the level's grid.
    void LayOutScreen();
    void Reveal(CrossWordCell* v, const CrosswordCell& cell);
    void EmptyRecord(int32_t word, int32_t position);
    void Record(int32_t word, int32_t position, int buttonIndex);
    void AdvanceLevel(bool hideBanner);
    void ShowLevelCard();
    void LockCell(CrossWordCell* v);
    // A button search of the hints: the first letter button whose label is
    // `letter`, used (recorded for the selected word) or not, and active.
    int FindButton(const std::string& letter, bool used, const std::vector<int>& skip = {}) const;
    int RecordedPosition(const Button* button) const;

    bool started_ = false;
    float cellSide_ = MAX_CELL_SIDE;
    struct {
        Vec2 canvas;
        Rect insets;
    } laidOutFor_;   // the screen the board was last laid out for
    bool leaving_ = false;
    bool levelPanelOpened_ = false;   // this visit has shown the level panel
    int32_t wrongWord_ = -1;          // the word shown wrong now: it shakes once when it turns wrong
    bool finishedHere_ = false;       // a word or the whole level was solved during this visit
    bool doubleVideoClosed_ = false;  // the doubling video has closed
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);   // for callbacks that may outlive the screen
    std::vector<int32_t> placedOrder_;   // positions in the order letters were placed (keyboard Backspace)
};
