#pragma once
// A small world for the levels screen: the hub with a progress record, shipped
// level-set archives written into a temporary streaming-assets folder, a fake
// bucket with the downloadable fixture sets 15-17, and a headless engine with
// the scenes "LEVELS", "MAIN" and "GAME".

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameHub.h"
#include "core/GameSaveIo.h"
#include "core/GameTestSupport.h"
#include "crossword/GridAsset.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NodeFinder.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/services/FakeWebRequests.h"
#include "engine/services/MemoryPreferences.h"
#include "remote/RemoteContent.h"
#include "rules/GameEngine.h"
#include "screens/levels/LevelsController.h"
#include "screens/levels/LevelsScene.h"

namespace LevelsTest {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline const std::filesystem::path SOURCE_DIR = CROSSWORD_SOURCE_DIR;
inline const std::filesystem::path REMOTE_FIXTURES = std::filesystem::path(CROSSWORD_BINARY_DIR) / "fixtures/remote";

// Writes "levels" + set: 12 levels of three words in every language, each
// with a real (small) JPEG picture.
inline void WriteShippedArchive(const std::filesystem::path& folder, int set) {
    std::filesystem::create_directories(folder);
    const std::string path = (folder / LevelArchiveFileName(set)).string();
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    std::vector<std::unique_ptr<std::string>> keep;
    auto add = [&](const std::string& name, std::string bytes) {
        keep.push_back(std::make_unique<std::string>(std::move(bytes)));
        zip_file_add(zip, name.c_str(), zip_source_buffer(zip, keep.back()->data(), keep.back()->size(), 0),
                     ZIP_FL_OVERWRITE);
    };
    for (int level = 0; level < LEVELS_PER_SET; ++level) {
        add(LevelPictureName(set, level),
            ReadFile(SOURCE_DIR / ("tests/remote/fixtures/pictures/level" + std::to_string(level) + ".jpg")));
        const Grid grid = GameTest::GridOf({"CAT" + std::string(1, static_cast<char>('A' + level)), "DOG", "SUN"});
        for (std::string_view lang : LEVEL_LANGUAGES)
            add(LevelAssetName(set, level, lang), WriteGridAsset(grid));
    }
    zip_close(zip);
}

inline FakeWebRequests::Response Answer(long code, std::string body, int updates = 1) {
    return {code, std::move(body), "", updates};
}

inline std::string ListingOf(const std::vector<int>& sets) {
    std::string xml = "<ListBucketResult><IsTruncated>false</IsTruncated>";
    for (int set : sets)
        xml += "<Contents><Key>levels_en" + std::to_string(set) + "</Key></Contents>";
    return xml + "</ListBucketResult>";
}

class LevelsWorld : public ::testing::Test {
protected:
    static constexpr const char* ENDPOINT = "https://bucket.test";

    // The engine lives as long as the fixture (tests that loop over cases call
    // TearDown and SetUp again; the scenes and the pump stay as they are).
    LevelsWorld() {
        engine.AddFrameHook([this] { web.Update(); });
        engine.RegisterScene("LEVELS", [this](Engine& e) { BuildLevelsScene(hub, e); });
        engine.RegisterScene("MAIN", [](Engine& e) { e.CreateNode("MainScreen"); });
        engine.RegisterScene("GAME", [](Engine& e) { e.CreateNode("GameScreen"); });
    }

    void SetUp() override {
        Log::SetQuiet(true);
        std::random_device seed;
        root = std::filesystem::temp_directory_path() / ("levels-test-" + std::to_string(seed()));
        assets = root / "assets";
        data = root / "data";
        std::filesystem::create_directories(assets);
        std::filesystem::create_directories(data);
        ResetSaveIoForTests();
        // The hub lives as long as the engine; each case starts from the
        // services and run state a new hub has.
        hub.platform = GamePlatform{};
        hub.platform.preferences = &preferences;
        hub.platform.clock = &clock;
        hub.platform.streamingAssetsPath = assets.string();
        hub.platform.persistentDataPath = data.string();
        hub.hooks = GameHooks{};
        hub.UnloadLevelAssets();
        hub.gameState = std::make_shared<GameState>();
        hub.remoteContent.reset();
        hub.dailyGiftEngine.reset();
        hub.analytics.reset();
        hub.isInit = false;
        hub.userDataFileName = GameHub::NO_LANGUAGE_FILE_NAME;
        hub.gameEngine.reset();
        InstallGameRules(hub);
        hub.lang = "en";
        hub.data = std::make_shared<GameData>();
        hub.userData = std::make_shared<UserData>();
        hub.userData->complectsData.emplace();
    }
    void TearDown() override {
        ResetSaveIoForTests();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // `count` shipped sets with their archives.
    void Shipped(int count) {
        hub.data->complectsCount = count;
        for (int set = 0; set < count; ++set)
            WriteShippedArchive(assets, set);
    }
    // Set c opened, with `opened` levels opened of which the first `finished` are solved.
    void Progress(int c, int opened, int finished) {
        ComplectData complect;
        complect.opened = true;
        complect.levelsData.emplace();
        for (int k = 0; k < opened; ++k) {
            LevelData level;
            level.opened = true;
            level.wordsStatus.emplace();
            for (int w = 0; w < 3; ++w)
                level.wordsStatus->Add(w, k < finished);
            complect.levelsData->Add(k, level);
        }
        hub.userData->complectsData->Set(c, complect);
    }
    // The bucket lists these sets (and holds the fixture archives of 15-17).
    void Bucket(const std::vector<int>& sets, int updatesPerDownload = 3) {
        web.Respond(std::string(ENDPOINT) + "/?list-type=2", Answer(200, ListingOf(sets)));
        for (int set : sets)
            web.Respond(std::string(ENDPOINT) + "/android/levels" + std::to_string(set),
                        Answer(200, ReadFile(REMOTE_FIXTURES / ("levels" + std::to_string(set))), updatesPerDownload));
        RemoteContentConfig config;
        config.bucket.endpoint = ENDPOINT;
        config.bucket.name = "tavelmor";
        config.bucket.accessKey = "AKIAIOSFODNN7EXAMPLE";
        config.bucket.secretKey = std::string(40, 'k');
        config.persistentDataPath = data.string();
        config.language = "en";
        config.firstRemoteSet = hub.data->complectsCount;
        hub.remoteContent = std::make_shared<RemoteContent>(web, config);
        for (int i = 0; i < 3; ++i)
            web.Update();
    }
    // Makes set c current (loads its archive) as the start-up would.
    void Current(int c) { ASSERT_TRUE(hub.InitLevel(c, 0)); }

    LevelsController& Open() {
        engine.LoadSceneNow("LEVELS");
        Frames(2);
        return Controller();
    }
    LevelsController& Controller() {
        Node* screen = engine.Root().FindChild("LevelsScreen");
        EXPECT_NE(screen, nullptr);
        return *screen->GetComponent<LevelsController>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step();
    }
    Node* Find(const std::string& name) {
        NodeLookup found = FindNode(engine, name);
        EXPECT_NE(found.node, nullptr) << found.error;
        return found.node;
    }
    // Taps a button as a player would, then lets two frames run.
    void Tap(const std::string& name) {
        Node* node = Find(name);
        ASSERT_NE(node, nullptr);
        Button* button = node->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->IsInteractable()) << name;
        button->Click();
        Frames(2);
    }
    bool Shown(const std::string& name) {
        Node* node = Find(name);
        return node && node->ActiveInHierarchy();
    }
    // The node's label text, or that of the first label below it.
    std::string Text(const std::string& name) {
        Node* node = Find(name);
        Label* label = node ? node->GetComponentInChildren<Label>(true) : nullptr;
        return label ? label->text : "<no label>";
    }

    std::filesystem::path root, assets, data;
    MemoryPreferences preferences;
    FixedClock clock{LocalDateTime{2026, 12, 23, 10, 0, 0}};
    FakeWebRequests web;
    GameHub hub;   // after `web`, which its remote content client uses
    HeadlessBackend backend;
    Engine engine{backend};
};

}  // namespace LevelsTest
