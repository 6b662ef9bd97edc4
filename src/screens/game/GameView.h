#pragma once
// The elements of the puzzle screen that its controller works with. The scene
// code (screens/game/GameScene.cpp) builds them and fills this record; the
// controller only changes texts, sprites, colours and visibility.

#include <vector>

#include "engine/Backend.h"
#include "engine/Sprite.h"
#include "screens/common/BaseView.h"

class BoardZoom;
class Button;
class CrossWordCell;
class Image;
class Label;
class Node;
class Shake;
class TutorialManager;

struct GameView : BaseView {
    Node* hintPanel = nullptr;
    Node* cellPanel = nullptr;    // the letter buttons and the hint button: a word is being worked on
    Node* clickPanel = nullptr;   // in place of cellPanel while no word is selected
    Image* image = nullptr;       // the level's picture
    Node* finishPanel = nullptr;  // a word was solved: a toast at the top that taps go through
    Node* finishLevelPanel = nullptr;
    Sprite button;                // letter button, letter not in the selected word
    Sprite buttonBlue;            // letter button whose letter is placed in the selected word
    Label* topPanelText = nullptr;
    Label* finishAnswerText = nullptr;
    Node* ratePanel = nullptr;
    Image* scaleImage = nullptr;
    Node* scaleCanvas = nullptr;
    Node* backgroundBlack = nullptr;
    Node* scaleImageView = nullptr;
    Node* closeScaleImage = nullptr;
    Node* closeCanvas = nullptr;
    std::vector<Button*> letters;
    std::vector<Label*> letterTexts;
    std::vector<Image*> letterImages;
    std::vector<CrossWordCell*> crosswordCells;   // 140: row r, column c at r * 14 + c
    std::vector<Node*> commas;                    // separator marks, indexed like the cells
    Sprite active;   // the cursor cell
    Sprite now;      // the other cells of the selected word
    Sprite wrong;    // the selected word's cells while every one is filled and the answer is wrong
    Sprite locked;   // a revealed cell
    Sprite open;     // any other letter cell
    Node* gameElements = nullptr;
    Node* board = nullptr;   // the rectangle the field of cells is fitted into
    BoardZoom* boardZoom = nullptr;   // on the board: zooms and moves its field of cells
    Shake* shake = nullptr;  // on the board: shakes a full word that is not the answer
    TutorialManager* tutorialManager = nullptr;   // may be absent
    Node* doubleButton = nullptr;
    Node* celebration = nullptr;   // the stars of a finished level, over the board
    ClipHandle completeWord = 0, completeLevel = 0, removeLetter = 0, putLetter = 0, wrongAnswer = 0;
};
