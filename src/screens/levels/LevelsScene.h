#pragma once
// Builds the scene "LEVELS": the top bar with a back button, the scrolled list
// of set rows and its four row templates (hidden), the buy panels and the
// downloading panel, then the common panels on top. docs/levels-screen.md
// lists the node names scripts use.

class Engine;
class GameHub;
class LevelsController;

// Builds the scene on the hub's services and returns its controller.
LevelsController* BuildLevelsScene(GameHub& hub, Engine& engine);
