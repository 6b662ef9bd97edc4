#include "ads/AdsStartup.h"

#include <memory>

#include "ads/AdEngine.h"
#include "ads/Analytics.h"
#include "ads/HouseAdverts.h"
#include "core/Game.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/services/Random.h"

AdEngine* MakeHouseAdEngine(Engine& engine) {
    const Settings& settings = Game::platform.settings;
    auto provider = std::make_shared<HouseAdverts>(engine, HouseAdvertSettings::FromJson(settings.raw),
                                                   std::shared_ptr<IRandom>(NewRandom()),
                                                   [] { return Game::lang; });
    Node* node = engine.CreateNode("AdEngine");
    engine.KeepAcrossLoads(node);
    return node->AddComponent<AdEngine>(provider, settings.adverts);
}

void InstallAdverts() {
    Game::hooks.makeAdEngine = MakeHouseAdEngine;
    Game::hooks.makeAnalytics = [] {
        const std::filesystem::path folder = Game::platform.persistentDataPath;
        const Clock* clock = Game::platform.clock;
        return std::make_shared<Analytics>(std::make_shared<FileAnalyticsSdk>(folder, clock),
                                           std::make_shared<FileEngineAnalytics>(folder, clock));
    };
}
