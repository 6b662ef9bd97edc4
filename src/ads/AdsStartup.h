#pragma once
// Wires the adverts and analytics into the hub: start-up then makes the advert
// scheduler (on a node "AdEngine" kept across scene loads, with the house
// adverts as its provider, timed by the "houseAdverts" settings) and the
// analytics logger (writing to the persistent data folder) through
// the hub's hooks. The app calls InstallAdverts once, after the hub's
// InstallPlatform.

class AdEngine;
class Engine;
class GameHub;

void InstallAdverts(GameHub& hub);

// What the hook does: the scheduler on its own kept node.
AdEngine* MakeHouseAdEngine(GameHub& hub, Engine& engine);
