#pragma once
// The tutorial overlay of the first levels of set 0: on level 0 it shows how
// to place a letter and take it back, on level 2 how to open a letter with a
// hint; level 1 only has its flag. The overlay observes the play: the puzzle
// screen's controller wires the overlay's buttons to its own actions and tells
// the tutorial what happened, and the tutorial shows the step that follows
// (its message, its arrows, copies of the selected word's cells over the
// board). It never acts on the game itself. Once a level's flag is set in the
// progress record, its tutorial never shows again.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"

class Button;
class GameHub;
class CrossWordCell;
class Label;
class LocalizedText;
class Node;
class PuzzleState;
struct GameView;

class TutorialManager : public Behaviour {
public:
    // The tutorial marks its steps passed in the hub's progress record.
    explicit TutorialManager(GameHub& hub) : hub_(hub) {}

    Button* tutorialLetter = nullptr;
    Button* tutorialClearButton = nullptr;
    Button* tutorialHintButton = nullptr;
    Button* tutorialOpenLetterButton = nullptr;
    Node* tutorialLetterArrow = nullptr;
    Node* tutorialClearButtonArrow = nullptr;
    Node* tutorialHintButtonArrow = nullptr;
    Node* tutorialOpenLetterButtonArrow = nullptr;
    LocalizedText* text = nullptr;
    LocalizedText* text2 = nullptr;
    Node* background = nullptr;
    Node* cells = nullptr;
    Node* tutorialGameElements = nullptr;
    Node* tutorialMessage1 = nullptr;
    Node* tutorialMessage2 = nullptr;
    Node* hintPanel = nullptr;
    Button* skipButton = nullptr;
    Node* cellArrow = nullptr;
    std::vector<CrossWordCell*> crosswordCells;   // copies, indexed like the board; null where none

    // What the tutorial looks at: the play state and the board drawn from it.
    struct Board {
        const PuzzleState& puzzle;
        const GameView& view;
        float cellSide;   // the distance between neighbouring cells
    };

    // The overlay itself is this component's node.
    bool Showing() const;
    // The level on the screen (the steps belong to levels of set 0).
    void ForLevel(int32_t set, int32_t level);

    // Starts the step that is due on this level, if any.
    void ShowTutorial(const Board& board);
    // The letter button the first step points at; its copy stands over it.
    int PointedLetter() const { return pointedLetter_; }
    // The first step's letter went into the word: the step that takes it
    // back. Returns the copy of the cell it went into, whose tap takes it
    // back, or nullptr.
    Button* LetterPlaced(const Board& board);
    // The first step's letter was taken back: its last message.
    void LetterTakenBack();
    // The third step's hint panel opened: its open-letter button.
    void HintPanelOpened();
    // Hides the overlay and marks this level's tutorial as passed (saved);
    // true when the overlay was showing.
    bool Skip();

    // Copies the selected word's cells onto the overlay.
    void UpdateGrid(const Board& board);

private:
    GameHub& hub_;
    // Puts the first message box below the picture, over the part of the
    // board the selected word (and the arrow beside it) leaves free.
    void PlaceMessage(const Board& board);
    void InitStep1(const Board& board, int letter);
    void InitStep3(const Board& board);
    void ShowKey(LocalizedText* label, const char* key);
    void DestroyCopies();
    // Puts cellArrow next to the cell copy at board position `index`.
    void PlaceCellArrow(const Board& board, CrossWordCell& target, size_t index);

    int32_t set_ = -1, level_ = -1;
    int pointedLetter_ = 0;
    std::optional<Vec2> skipHome_;    // the skip button's place in the second box
};
