#pragma once
// The start-up object of the main scene as a scene builder makes it: a node
// "LocalizationManager" with the manager and a node "Game" with `Game`, the five
// localisation assets and the game data read from the content folder
// (the hub's platform.contentPath), on that hub. Also installs the
// localisation hook.

#include "core/Game.h"

class Engine;
class GameHub;
class Node;

Game* AddGameStartup(GameHub& hub, Engine& engine, Node* mainRoot = nullptr, Node* loadingRoot = nullptr);
