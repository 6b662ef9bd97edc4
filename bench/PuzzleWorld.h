/*
 * Builds a playable game in memory for one benchmark: the constructor wires preferences, a fixed
 * clock and asset paths into the hub, picks a level, then creates the engine on the caller's
 * backend. Scenes are only registered here; their builders run when a benchmark loads them by
 * name, so OpenLevel has to succeed before "GAME" is loaded. The hub and the scene builders keep
 * pointers into this object, so it stays at one address, and the backend must outlive it.
 */
#pragma once
// The game's hub as the puzzle and levels benchmarks need it, on any backend:
// the shipped level sets of a bench build (CROSSWORD_BENCH_ASSETS, default
// build/bench/assets), English, 500 coins, three downloaded sets, and the first
// level of six words found in the sets. OpenLevel makes that level current the
// way the main screen's Play does before it loads "GAME".
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "core/GameHub.h"
#include "core/GameSaveIo.h"
#include "crossword/GridAsset.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/services/AssetArchive.h"
#include "engine/services/MemoryPreferences.h"
#include "rules/GameEngine.h"
#include "screens/game/GameScene.h"
#include "screens/levels/LevelsScene.h"

struct PuzzleWorld {
    std::filesystem::path assets;
    // The process id keeps benchmark processes running side by side out of each other's folder.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("bench-puzzle-" + std::to_string(getpid()));
    MemoryPreferences preferences;
    FixedClock clock{LocalDateTime{2026, 12, 23, 10, 0, 0}};
    GameHub hub;
    std::unique_ptr<Engine> engine;
    // Both stay -1 until a level is found, and they are set together, so testing `set` is enough.
    int set = -1, level = -1;

    explicit PuzzleWorld(Backend& backend) {
        const char* given = std::getenv("CROSSWORD_BENCH_ASSETS");
        assets = given ? std::filesystem::path(given) : std::filesystem::path(CROSSWORD_SOURCE_DIR "/build/bench/assets");
        std::filesystem::create_directories(data);
        // The same three numbers go into remoteContent below; keep the two lists equal.
        for (int downloaded : {15, 16, 17})
            std::ofstream(data / ("levels" + std::to_string(downloaded))) << "set";
        Log::SetQuiet(true);
        ResetSaveIoForTests();
        hub.platform.preferences = &preferences;
        hub.platform.clock = &clock;
        hub.platform.streamingAssetsPath = assets.string();
        hub.platform.persistentDataPath = data.string();
        InstallGameRules(hub);
        hub.lang = "en";
        hub.userDataFileName = "/userData_en.dict";
        hub.data = std::make_shared<GameData>();
        hub.userData = std::make_shared<UserData>();
        hub.userData->money = 500;
        hub.userData->complectsData.emplace();
        hub.userData->remoteContent.emplace();
        for (int downloaded : {15, 16, 17})
            hub.userData->remoteContent->Add(downloaded);
        FindSixWordLevel();
        engine = std::make_unique<Engine>(backend);
        engine->RegisterScene("GAME", [this](Engine& e) { BuildGameScene(hub, e); });
        engine->RegisterScene("LEVELS", [this](Engine& e) { BuildLevelsScene(hub, e); });
        engine->RegisterScene("MAIN", [](Engine& e) { e.CreateNode("MainScreen"); });
    }
    // The engine goes first, while the hub its scenes were built on still exists. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    ~PuzzleWorld() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    PuzzleWorld(const PuzzleWorld&) = delete;
    PuzzleWorld& operator=(const PuzzleWorld&) = delete;

    void FindSixWordLevel() {
        for (int s = 0; s < 15 && set < 0; ++s) {
            // An archive or level that throws ends the search of that set only, and the next one
            // is tried. The break leaves just the inner loop; `set < 0` then stops the outer one.
            try {
                AssetArchive archive(assets / LevelArchiveFileName(s));
                for (int l = 0; l < LEVELS_PER_SET; ++l) {
                    const Grid grid = ReadGridAsset(archive.LoadText(LevelAssetName(s, l, "en")), "bench");
                    if (grid.level && grid.level->words.size() == 6) {
                        set = s;
                        level = l;
                        break;
                    }
                }
            } catch (const std::exception&) {
            }
        }
    }

    // Stops at the first failure, so InitLevel runs only after InitComplect succeeded.
    bool OpenLevel() { return set >= 0 && hub.InitComplect(set) && hub.InitLevel(set, level); }
};

// Nodes of the tree whose name starts with `prefix`.
inline int CountNodesNamed(const Node& node, std::string_view prefix) {
    // rfind from position 0 can match only at the start: "crosswordCells[" counts
    // "crosswordCells[12]". An empty prefix counts every node.
    int n = node.Name().rfind(prefix, 0) == 0 ? 1 : 0;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        n += CountNodesNamed(*node.Child(i), prefix);
    return n;
}
