/*
 * Either starts the initialisation routine or, when the hub is already initialised, swaps the
 * loading screen for the main one directly.
 */
#include "core/Game.h"

#include "core/GameHub.h"
#include "engine/Log.h"
#include "engine/Node.h"

void Game::Start() {
    if (!hub) {
        Log::Error("The start-up object has no service hub; nothing starts");
        return;
    }
    if (!hub->isInit) {
        StartRoutine(InitRoutine());
        return;
    }
    if (loading) {
        loading->SetActive(false);
        if (main)
            main->SetActive(true);
    }
}
