#pragma once
// The scene "MAIN" shown until the real screens exist: a title, a status label
// and a button "Play" that changes the status, so scripted runs have something
// to drive. The back key quits, as on the main screen. docs/scenes.md lists the
// names.

class Engine;

void BuildPlaceholderScene(Engine& engine);
