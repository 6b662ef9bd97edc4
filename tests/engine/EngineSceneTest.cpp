// Scenes: names without letter case, loads at the end of the frame, nodes kept
// across loads, everything else destroyed with its scene.

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

namespace {

struct Counter : Behaviour {
    explicit Counter(int* destroyed, int* updates = nullptr) : destroyed(destroyed), updatesOut(updates) {}
    int* destroyed;
    int* updatesOut;
    int starts = 0;
    void Start() override { ++starts; }
    void Update() override {
        if (updatesOut)
            ++*updatesOut;
    }
    void OnDestroy() override { ++*destroyed; }
};

struct SceneTest : EngineFixture {
    int destroyed = 0;
    int updates = 0;
    int builds = 0;
    SceneTest() {
        engine.RegisterScene("MAIN", [this](Engine& e) {
            ++builds;
            e.CreateNode("MainRoot")->AddComponent<Counter>(&destroyed, &updates);
        });
        engine.RegisterScene("GAME", [](Engine& e) { e.CreateNode("GameRoot"); });
    }
};

TEST_F(SceneTest, NamesMatchWithoutLetterCase) {
    for (const char* name : {"MAIN", "Main", "main", "mAiN"}) {
        engine.LoadSceneNow(name);
        EXPECT_EQ(engine.ActiveScene(), "MAIN") << name;
        EXPECT_NE(engine.Root().Find("MainRoot"), nullptr) << name;
    }
    EXPECT_TRUE(engine.HasScene("game"));
    EXPECT_THROW(engine.LoadScene("LEVELS"), std::out_of_range);
    EXPECT_THROW(engine.LoadScene("MAIN "), std::out_of_range);
}

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrame) {
    engine.LoadSceneNow("MAIN");
    struct Loader : Behaviour {
        bool sawOldScene = false;
        void Update() override {
            GetEngine().LoadScene("game");
            // The rest of this frame still runs in the old scene.
            sawOldScene = GetEngine().Root().Find("MainRoot") != nullptr && GetEngine().ActiveScene() == "MAIN";
        }
    };
    Node* keeper = engine.CreateNode("Keeper");
    engine.KeepAcrossLoads(keeper);
    auto* loader = keeper->AddComponent<Loader>();
    engine.Step();
    EXPECT_TRUE(loader->sawOldScene);
    EXPECT_EQ(updates, 1);  // the old scene ran its frame
    keeper->GetComponent<Loader>()->enabled = false;
    EXPECT_EQ(engine.ActiveScene(), "GAME");
    EXPECT_EQ(engine.Root().Find("MainRoot"), nullptr);
    EXPECT_NE(engine.Root().Find("GameRoot"), nullptr);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SceneTest, KeptNodesSurviveLoadsAndOthersAreDestroyed) {
    engine.LoadSceneNow("MAIN");
    Node* sceneNode = engine.Root().Find("MainRoot");
    // A node kept from deep inside a scene moves to the top level, same place on screen.
    Node* panel = Box(sceneNode, "Panel", {100, 50}, {200, 200});
    Node* audio = Box(panel, "AudioSource", {10, 20}, {5, 5});
    audio->AddComponent<Counter>(&destroyed);
    Vec2 before = audio->WorldPosition();
    engine.KeepAcrossLoads(audio);
    EXPECT_EQ(audio->Parent(), &engine.Root());
    EXPECT_EQ(audio->WorldPosition(), before);

    engine.LoadSceneNow("GAME");
    engine.LoadSceneNow("MAIN");
    EXPECT_EQ(engine.Root().Find("AudioSource"), audio);
    EXPECT_EQ(engine.Root().Find("GameRoot"), nullptr);
    EXPECT_EQ(destroyed, 1);  // the first MainRoot's counter only
    EXPECT_EQ(builds, 2);
    // Each load builds a fresh scene: a new behaviour starts again.
    auto* fresh = engine.Root().Find("MainRoot")->GetComponent<Counter>();
    engine.Step();
    EXPECT_EQ(fresh->starts, 1);
}

TEST_F(SceneTest, ABuilderThatThrowsIsLoggedAndLeavesAWorkingEngine) {
    LogCapture log;
    engine.RegisterScene("BROKEN", [](Engine& e) {
        e.CreateNode("Half");
        throw std::runtime_error("missing asset");
    });
    engine.LoadSceneNow("BROKEN");
    EXPECT_TRUE(log.Has("error: Building scene BROKEN failed: missing asset"));
    engine.Step();
    engine.LoadSceneNow("MAIN");
    EXPECT_EQ(engine.Root().Find("Half"), nullptr);
}

TEST_F(SceneTest, DestroyedNodesCountAsInactiveUntilTheFrameEnds) {
    engine.LoadSceneNow("MAIN");
    Node* root = engine.Root().Find("MainRoot");
    Node* child = root->AddChild("Child");
    root->Destroy();
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(engine.Root().Find("MainRoot"), nullptr);
    engine.Step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(engine.Root().ChildCount(), 0u);
}

}  // namespace

namespace {

TEST_F(SceneTest, LoadingAtOnceFromATapInsideAFrameWaitsForTheFrameEnd) {
    engine.LoadSceneNow("MAIN");
    // A behaviour later in the frame than the tap still runs on a live scene.
    struct Tapper : Behaviour {
        void Update() override { GetEngine().LoadSceneNow("GAME"); }
    };
    engine.Root().Find("MainRoot")->AddComponent<Tapper>();
    engine.Root().Find("MainRoot")->AddChild("later")->AddComponent<Counter>(&destroyed, &updates);
    engine.Step();
    EXPECT_EQ(updates, 2);  // both counters ran in the old scene's last frame
    EXPECT_EQ(engine.ActiveScene(), "GAME");
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
