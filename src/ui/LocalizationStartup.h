#pragma once
// The start-up object of the main scene as a scene builder makes it: a node
// "LocalizationManager" with the manager and a node "Game" with `Game`, the five
// localisation assets and the game data read from the content folder
// (Game::platform.contentPath). Also installs the localisation hook.

#include "core/Game.h"

class Engine;
class Node;

Game* AddGameStartup(Engine& engine, Node* mainRoot = nullptr, Node* loadingRoot = nullptr);
