#pragma once
// The tutorial overlay of the first levels of set 0: on level 0 it shows how
// to place a letter and take it back, on level 2 how to open a letter with a
// hint; level 1 only has its flag. The real actions are done by the puzzle
// screen's controller; the overlay shows its own buttons, arrows and copies of
// the selected word's cells on top of the board. Once a level's flag is set in
// the progress record, its tutorial never shows again.

#include <vector>

#include "engine/Component.h"

class Button;
class CrossWordCell;
class GameController;
class Image;
class Label;
class LocalizedText;
class Node;

class TutorialManager : public Behaviour {
public:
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
    GameController* gameController = nullptr;
    Button* skipButton = nullptr;
    Node* cellArrow = nullptr;
    std::vector<CrossWordCell*> crosswordCells;   // copies, indexed like the board; null where none

    // The overlay itself is this component's node.
    bool Showing() const;

    // Starts the step that is due on this level, if any.
    void ShowTutorial(GameController* controller);
    void InitStep1(int letterIndex);
    void PutLetter(int letterIndex);
    void ClearLetter();
    void InitStep2() {}
    void InitStep3();
    void OpenHintPanel();
    void OpenLetter();
    // Hides the overlay and marks this level's tutorial as passed (saved);
    // true when the overlay was showing.
    bool Skip();
    // The skip button: Skip, then the banner once the level is no longer a tutorial level.
    void AttachSkip(GameController* controller);

    // Copies the selected word's cells onto the overlay.
    void UpdateGrid();

private:
    void ShowKey(LocalizedText* label, const char* key);
    void DestroyCopies();
    // Puts cellArrow next to the cell copy at board position `index`.
    void PlaceCellArrow(CrossWordCell& target, size_t index);
};
