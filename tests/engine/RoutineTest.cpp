// Routines: one-frame waits, scaled waits under time scale 0 and 1, nesting,
// failures, and routines dying with their node.

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

namespace {

Routine WaitThenMark(double seconds, int* marked) {
    co_await WaitSeconds(seconds);
    *marked = 1;
}

Routine CountFrames(int* frames) {
    while (true) {
        ++*frames;
        co_await NextFrame();
    }
}

struct RoutineTest : EngineFixture {
    Node* owner = engine.CreateNode("Owner");
};

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScale) {
    struct Case {
        float scale;
        double seconds;
        int frames;
        bool done;
    };
    // Headless frames are 1/60 s: 0.3 s is 18 frames at scale 1, 36 at 0.5, never at 0.
    const Case cases[] = {{1, 0.3, 17, false}, {1, 0.3, 18, true}, {0.5f, 0.3, 35, false},
                          {0.5f, 0.3, 36, true}, {0, 0.3, 600, false}, {0, 0, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " after " << c.frames << " frames");
        engine.SetTimeScale(c.scale);
        int marked = 0;
        owner->StartRoutine(WaitThenMark(c.seconds, &marked));
        Frames(c.frames);
        EXPECT_EQ(marked, c.done ? 1 : 0);
        owner->StopAllRoutines();
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotFramesOrUnscaledWaits) {
    engine.SetTimeScale(0);
    int scaled = 0, frames = 0;
    bool unscaled = false;
    owner->StartRoutine(WaitThenMark(0.1, &scaled));
    owner->StartRoutine(CountFrames(&frames));
    owner->StartRoutine([](bool* done) -> Routine {
        co_await WaitUnscaledSeconds(0.1);
        *done = true;
    }(&unscaled));
    Frames(10);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(frames, 11);  // once at start, then once per frame
    EXPECT_TRUE(unscaled);
    engine.SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(scaled, 1);  // the frozen time did not count
}

TEST_F(RoutineTest, NextFrameResumesExactlyOneFrameLaterWhereverItStarted) {
    // Started from a behaviour's Update, the routine must not resume in the same frame.
    struct Starter : Behaviour {
        int* frames;
        explicit Starter(int* f) : frames(f) {}
        void Update() override {
            if (GetEngine().Time().frameCount == 0)
                StartRoutine(CountFrames(frames));
        }
    };
    int frames = 0;
    owner->AddComponent<Starter>(&frames);
    engine.Step();
    EXPECT_EQ(frames, 1);
    engine.Step();
    EXPECT_EQ(frames, 2);
}

TEST_F(RoutineTest, AwaitedRoutinesRunToTheirEndAndPassFailuresUp) {
    std::vector<std::string> steps;
    auto inner = [](std::vector<std::string>* s, bool fail) -> Routine {
        s->push_back("inner start");
        co_await NextFrame();
        if (fail)
            throw std::runtime_error("inner broke");
        s->push_back("inner end");
    };
    auto outer = [inner](std::vector<std::string>* s, bool fail) -> Routine {
        co_await inner(s, fail);
        s->push_back("outer end");
    };
    owner->StartRoutine(outer(&steps, false));
    EXPECT_EQ(steps, (std::vector<std::string>{"inner start"}));
    engine.Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"inner start", "inner end", "outer end"}));
    EXPECT_EQ(owner->RoutineCount(), 0u);

    LogCapture log;
    steps.clear();
    owner->StartRoutine(outer(&steps, true));
    engine.Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"inner start"}));
    EXPECT_TRUE(log.Has("error: Routine of Owner failed: inner broke"));
    EXPECT_EQ(owner->RoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesPauseWhileInactiveAndDieWithTheirNode) {
    int frames = 0;
    Node* child = owner->AddChild("Child");
    child->StartRoutine(CountFrames(&frames));
    owner->SetActive(false);
    Frames(3);
    EXPECT_EQ(frames, 1);
    owner->SetActive(true);
    engine.Step();
    EXPECT_EQ(frames, 2);
    owner->Destroy();
    Frames(3);
    EXPECT_EQ(frames, 2);
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnNodesRoutines) {
    int after = 0;
    owner->StartRoutine([](Node* n, int* a) -> Routine {
        co_await NextFrame();
        n->StopAllRoutines();
        co_await NextFrame();
        ++*a;
    }(owner, &after));
    Frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(owner->RoutineCount(), 0u);
}

}  // namespace

namespace {

TEST_F(RoutineTest, ARoutineThatLoadsASceneBeforeItsFirstWaitOutlivesTheLoad) {
    // Started between frames (a scripted tap), it asks for a load at once: the
    // load waits for the next frame's end, so its own node is not freed under it.
    engine.RegisterScene("NEXT", [](Engine& e) { e.CreateNode("NextRoot"); });
    int after = 0;
    owner->StartRoutine([](Engine* e, int* a) -> Routine {
        e->LoadSceneNow("NEXT");
        ++*a;
        co_await NextFrame();
        ++*a;
    }(&engine, &after));
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.ActiveScene(), "");
    engine.Step();
    EXPECT_EQ(engine.ActiveScene(), "NEXT");
    EXPECT_EQ(after, 2);  // it ran on in the frame before its node went
    EXPECT_EQ(engine.Root().Find("Owner"), nullptr);
}

}  // namespace
