#pragma once
// A small world for screen tests: the hub's test world (temporary folders,
// memory preferences, fixed clock), a headless engine, the game's real sounds
// and icons, a progress record as start-up leaves it, the one sound source, and
// rewarded videos whose readiness the test decides.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameHub.h"
#include "core/GameTestSupport.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/headless/HeadlessBackend.h"
#include "rules/GameEngine.h"
#include "screens/common/BaseAdverts.h"

// Where a button takes taps: its own rectangle and that of its clear child
// "hitArea", which reaches out where what shows of the button is smaller.
inline Rect TapArea(Node& button) {
    Rect r = button.CanvasRect();
    if (Node* hit = button.FindChild("hitArea"); hit && hit->ActiveSelf()) {
        const Rect h = hit->CanvasRect();
        const float x1 = std::max(r.x + r.w, h.x + h.w), y1 = std::max(r.y + r.h, h.y + h.h);
        r.x = std::min(r.x, h.x);
        r.y = std::min(r.y, h.y);
        r.w = x1 - r.x;
        r.h = y1 - r.y;
    }
    return r;
}

// The back key (Escape, or a phone's back button), and one frame for it.
inline void PressBackKey(Engine& engine) {
    InputEvent key;
    key.kind = InputKind::Key;
    key.key = "back";
    engine.InjectInput(key);
    engine.Step();
}

struct FakeVideos : RewardedVideos {
    bool ready = false;
    std::vector<int32_t> shown;
    bool IsRewardedVideoLoaded() override { return ready; }
    void ShowRewardedVideo(int32_t reward) override { shown.push_back(reward); }
};

class ScreenWorld : public GameTest::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        for (const char* folder : {"sounds", "ui"})
            std::filesystem::create_directory_symlink(std::filesystem::path(CROSSWORD_SOURCE_DIR) / "assets" / folder,
                                                      assets / folder);
        SetRewardedVideosForTests(&videos);
        InstallGameRules(hub);
    }
    void TearDown() override {
        SetRewardedVideosForTests(nullptr);
        engine.reset();
        backend.reset();
        GameWorld::TearDown();
    }

    // The engine, once per test (a window size or cut-out of its own if wanted).
    Engine& MakeEngine(BackendOptions options = {}) {
        engine.reset();   // the old engine goes before the backend it draws on
        backend = std::make_unique<HeadlessBackend>(options);
        engine = std::make_unique<Engine>(*backend);
        Node* node = engine->CreateNode("AudioSource");
        hub.audioSource = node->AddComponent<AudioSource>();
        engine->KeepAcrossLoads(node);
        for (const char* scene : {"MAIN", "LEVELS", "GAME"})
            engine->RegisterScene(scene, [](Engine& e) { e.CreateNode("SceneMarker"); });
        return *engine;
    }
    // A record of the given language as start-up leaves it, with set 0 loaded.
    void StartedIn(const std::string& code, int sets = 1) {
        for (int set = 0; set < sets; ++set)
            GameTest::WriteArchive(assets, set, GameTest::TwelveLevels(std::string("S").append(std::to_string(set))));
        ChooseLanguage(code);
        preferences.SetString("lang", code);
        hub.LoadUserData();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->Step();
    }
    void PressBack() { PressBackKey(*engine); }
    void Tap(Node* node) {
        ASSERT_NE(node, nullptr);
        engine->Pointer().TapNode(*node);
    }
    // A node by its path from a top-level node ("MainScreen/Content/Play").
    Node* Find(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string top = path.substr(0, slash);
        for (size_t i = 0; i < engine->Root().ChildCount(); ++i) {
            Node* n = engine->Root().Child(i);
            if (n->Name() == top && !n->IsDestroyed())
                return slash == std::string::npos ? n : n->Find(path.substr(slash + 1));
        }
        return nullptr;
    }
    bool SceneLoaded() { return engine->Root().FindChild("SceneMarker") != nullptr; }

    FakeVideos videos;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Engine> engine;
};
