#pragma once
// Builds the tutorial overlay of the puzzle scene (hidden until a step starts):
// its backdrop, two message boxes, the skip button, its own letter, clear,
// hint and open-letter buttons in the places of the real ones, their arrows
// and the panel that holds copies of the selected word's cells.

class GameController;
class Node;
class TutorialManager;

TutorialManager* BuildGameTutorial(Node* screen, GameController* controller);
