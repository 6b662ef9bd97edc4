/*
 * Stores two factories in the hub's hooks that capture the hub by reference and read its settings,
 * data folder and clock only when they run, so the hub must outlive them and the objects they
 * build.
 */
#include "ads/AdsStartup.h"

#include <memory>

#include "ads/AdEngine.h"
#include "ads/Analytics.h"
#include "ads/HouseAdverts.h"
#include "core/GameHub.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/services/Random.h"

AdEngine* MakeHouseAdEngine(GameHub& hub, Engine& engine) {
    const Settings& settings = hub.platform.settings;
    // The language is fetched through the hub at each call, so a change of language during play
    // reaches the provider without rebuilding it.
    auto provider = std::make_shared<HouseAdverts>(engine, HouseAdvertSettings::FromJson(settings.raw),
                                                   std::shared_ptr<IRandom>(NewRandom()),
                                                   [&hub] { return hub.lang; });
    Node* node = engine.CreateNode("AdEngine");
    engine.KeepAcrossLoads(node);
    return node->AddComponent<AdEngine>(hub, provider, settings.adverts);
}

void InstallAdverts(GameHub& hub) {
    hub.hooks.makeAdEngine = [&hub](Engine& engine) { return MakeHouseAdEngine(hub, engine); };
    hub.hooks.makeAnalytics = [&hub] {
        const std::filesystem::path folder = hub.platform.persistentDataPath;
        const Clock* clock = hub.platform.clock;
        return std::make_shared<Analytics>(hub, std::make_shared<FileAnalyticsSdk>(folder, clock),
                                           std::make_shared<FileEngineAnalytics>(folder, clock));
    };
}
