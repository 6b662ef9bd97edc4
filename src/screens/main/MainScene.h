#pragma once
// The scene "MAIN": the loading screen's root ("LoadingScreen"), the main
// screen's root ("MainScreen", shown once start-up has completed) and the
// start-up object that swaps them. docs/scenes.md lists the node names.

class Engine;
class GameHub;
class Node;

// The scene on the hub's services; the start-up object works on that hub.
void BuildMainScene(GameHub& hub, Engine& engine);

// The two roots on their own (tests build them without the start-up object).
Node* BuildLoadingRoot(GameHub& hub, Engine& engine);
Node* BuildMainRoot(GameHub& hub, Engine& engine);
