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
#include "rules/Economy.h"
#include "rules/PuzzleState.h"
#include "engine/Routine.h"
#include "rules/Stars.h"
#include "screens/common/BaseController.h"
#include "screens/game/GameView.h"
#include "screens/game/TutorialManager.h"

class Button;
class CrossWordCell;
class Image;
class Label;
class PinchZoom;

class GameController : public BaseController<GameView> {
public:
    using BaseController<GameView>::BaseController;

    static constexpr Color TUTORIAL_GREEN{21, 94, 40, 255};   // dark enough to read on the yellow letter buttons
    static constexpr Color GUESSED_LETTER{255, 144, 0, 255};
    static constexpr Color LOCKED_TEXT{255, 255, 255, 255};
    // The economy's figures by the names this screen uses (rules/Economy.h).
    static constexpr int32_t LEVEL_REWARD = Economy::LEVEL_REWARD;
    static constexpr int32_t DOUBLE_REWARD = Economy::DOUBLE_REWARD;
    static constexpr int32_t OPEN_LETTER_PRICE = Economy::OPEN_LETTER_PRICE;
    static constexpr int32_t REMOVE_LETTERS_PRICE = Economy::REMOVE_LETTERS_PRICE;
    static constexpr int32_t GUESS_WORD_PRICE = Economy::GUESS_WORD_PRICE;
    static constexpr double CELL_ANIMATION_SECONDS = 0.1;   // at most between two cells' pulses
    static constexpr float MAX_CELL_SIDE = 150;   // a small grid's cells grow no bigger
    // The cell animators' trigger for a typed letter that cannot be placed.
    static constexpr const char* REFUSED_TRIGGER = "refused";

    // ---- state ----
    // The level's play state: the board, the selection, the letter buttons.
    // The view is drawn from it (GameBoardView.cpp); nothing is read back
    // from a widget.
    PuzzleState puzzle;
    Color buttonNormal{61, 85, 107, 255};   // 0.239, 0.333, 0.42
    PinchZoom* pinchZoom = nullptr;
    Vec2 scale{1, 1};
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
    // Draws the board from the play state; a board with every cell locked
    // passes the level (once per visit).
    void UpdateGrid();

    // ---- selection (GameSelection.cpp) ----
    void OnCellClick(int32_t r, int32_t c);
    Routine UpdateButtons();
    // Starts UpdateButtons on this screen's node.
    void StartUpdateButtons();

    // ---- entry (GameEntry.cpp) ----
    // A tap on letter button i: its letter goes into the word, or comes out.
    void PutLetter(int button);
    bool RemoveLetter(int32_t index);
    void ClearAnswerText();
    std::string GetAnswer() const { return puzzle.Answer(); }
    std::string GetAnswer(int32_t index) const { return puzzle.Answer(index); }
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

    // ---- tutorial (GameTutorial.cpp) ----
    // What the tutorial looks at.
    TutorialManager::Board TutorialBoard() const;
    // The overlay's buttons do this screen's actions.
    void WireTutorial();
    void TutorialLetterTapped();
    void TutorialTakeBack();

    // ---- enlarged picture (GameScale.cpp) ----
    void OpenImageScale();
    void CloseImageScale();

    // ---- feedback (GameFeedback.cpp) ----
    // A full word that is not the answer: its open cells shake, the wrong
    // sound plays and the device vibrates briefly where it can.
    void ShowWrongAnswer();
    // The level's burst of stars over the solved grid, then its panels.
    Routine Celebrate();
    // Whether effects are left out: the player's "reduce motion" switch.
    bool ReduceMotion() const;
    static constexpr int WRONG_VIBRATION_MS = 60;

    // ---- keyboard (GameKeyboard.cpp) ----
    // Typed text: each letter acts as a tap on the first free letter button
    // showing it. Backspace takes back the letter placed last.
    void OnTypedText(const std::string& text);
    void TakeBackLastLetter();
    // The feedback for a typed letter that no free button shows.
    void RefuseLetter();

    // ---- helpers the units share ----
    // The tap of letter button i, as its listener runs it.
    void TapLetterButton(int i);
    bool IsTutorialLevel() const;
    // Set 0, level 0 or 1.
    bool IsFirstTwoLevels() const { return Economy::IsFirstTwoLevels(currentLevel, currentLevelOfComplect); }
    bool IsLetterCell(int32_t r, int32_t c) const { return puzzle.IsLetterCell(r, c); }
    // The selected word, -1 while none is.
    int32_t SelectedWord() const { return puzzle.SelectedWord(); }
    CrossWordCell* CellView(int32_t r, int32_t c) const;
    CrossWordCell* CellView(int32_t index) const;
    // A zoomed board pans until the word's cells are in view.
    void ShowWordOnBoard(int32_t word);
    // The level's progress record (never null once the scene has started).
    LevelData& Progress() const;
    bool LevelSolved() const;
    // The distance between neighbouring cells on the board as laid out.
    float CellSide() const { return cellSide_; }
    // Whether the screen has begun to leave (a scene change is on its way).
    bool Leaving() const { return leaving_; }

private:
    // Places the picture, the board, its cells and the letter strip for the
    // screen and the level's grid.
    void LayOutScreen();
    // Reads the level's grid into the play state; false when it cannot be played.
    bool LoadLevel(int32_t complect, int32_t level);
    // Reveals what the level and the progress show; true when every word is solved.
    bool RevealProgress();
    void WireInput();
    void LoadPicture(int32_t complect, int32_t level);
    // Redraws the board and the letter buttons from the play state.
    void DrawBoard();
    void DrawBoard(bool buttonsAtOnce);
    // The letter pool of the selected word onto the buttons.
    void FillPool(int32_t word, size_t count);
    void AdvanceLevel(bool hideBanner);
    // The rate panel when this level asks for it, and the level panel.
    void OpenLevelPanels();
    // A running effect ends at the next tap.
    void StartSkippable();
    void TapEndsEffects();
    void ShowLevelCard();
    // Records a letter opened by a hint in the progress record.
    void MarkOpened(int32_t word, int32_t position);
    // Whether keys may act: a word is selected and nothing covers its letters.
    bool KeysReachTheWord();
    // A full-screen advert card (interstitial, rewarded video) is up.
    bool AdvertCardShows();

    bool started_ = false;
    bool loaded_ = false;             // the level's grid was read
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
    bool levelSoundPlayed_ = false;   // the celebration has played the level's sound
    bool skip_ = false;               // a tap ends the running effect
    int64_t skippableFrom_ = 0;       // the frame the running effect began in
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);   // for callbacks that may outlive the screen
};
