#pragma once
// Builds the scene "GAME": the top bar, the picture, the field of 140 letter
// cells with their separator marks, the panel with the 14 letter buttons and
// the hint button (cellPanel) and the one shown while no word is selected
// (clickPanel), the word, level, hint and rate panels, the enlarged picture and
// the tutorial overlay, then the common panels on top. docs/scenes.md lists the
// node names scripts use.

class Engine;
class GameController;
class GameHub;

// Builds the scene on the hub's services and returns its controller.
GameController* BuildGameScene(GameHub& hub, Engine& engine);
