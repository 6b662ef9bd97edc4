#pragma once
// Wires the adverts and analytics into the hub: start-up then makes the advert
// scheduler (on a node "AdEngine" kept across scene loads, with the house
// adverts as its provider, timed by the "houseAdverts" settings) and the
// analytics logger (writing to the persistent data folder) through
// Game::hooks. The app calls InstallAdverts once, after Game::InstallPlatform.

class AdEngine;
class Engine;

void InstallAdverts();

// What the hook does: the scheduler on its own kept node.
AdEngine* MakeHouseAdEngine(Engine& engine);
