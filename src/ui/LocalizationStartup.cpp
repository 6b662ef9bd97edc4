#include "ui/LocalizationStartup.h"

#include <filesystem>

#include "core/GameHub.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "ui/Localization.h"
#include "ui/LocalizationManager.h"

Game* AddGameStartup(GameHub& hub, Engine& engine, Node* mainRoot, Node* loadingRoot) {
    InstallLocalization(hub);
    const std::filesystem::path content = hub.platform.contentPath;
    // The manager has a node of its own: the first one lives across loads and
    // the later copies remove their node, which must not take `Game` with it.
    engine.CreateNode("LocalizationManager")->AddComponent<LocalizationManager>();
    Game* game = engine.CreateNode("Game")->AddComponent<Game>();
    game->hub = &hub;
    game->main = mainRoot;
    game->loading = loadingRoot;
    game->localizationsData = LoadLocalizationAssets(content / "localization");
    game->gameData = GameData::Load(content / "gamedata.json");
    return game;
}
