// Touches and keys as the frame sees them: phases from Began through Stationary
// and Moved to Ended, deltas since the last frame, tap counts for quick taps,
// several fingers at once, and the back key.

#include <gtest/gtest.h>

#include "engine/Input.h"

namespace {

InputEvent Finger(InputKind kind, int64_t id, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.touchId = id;
    e.position = {x, y};
    return e;
}

TEST(Input, TouchesGoThroughTheirPhasesWithDeltasSinceTheLastFrame) {
    Input in;
    double t = 0;
    // One call is one frame: its events are handled together, and the time then moves on by a
    // sixtieth of a second.
    auto frame = [&](std::vector<InputEvent> events) {
        in.BeginFrame(events, t);
        t += 1.0 / 60;
    };
    frame({Finger(InputKind::TouchBegan, 5, 100, 100), Finger(InputKind::TouchBegan, 9, 500, 500)});
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(1).id, 9);
    // Finger 5 sends no event in this frame, yet it stays in the list and becomes Stationary.
    // Finger 9 moves from (500, 500) to (520, 470), a delta of (20, -30).
    frame({Finger(InputKind::TouchMoved, 9, 520, 470)});
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{0, 0}));
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(1).deltaPosition, (Vec2{20, -30}));
    // Two moves in one frame add up.
    frame({Finger(InputKind::TouchMoved, 9, 530, 470), Finger(InputKind::TouchMoved, 9, 540, 480)});
    // The delta runs from the last frame's (520, 470) to the final (540, 480); the stop at (530,
    // 470) does not matter.
    EXPECT_EQ(in.GetTouch(1).deltaPosition, (Vec2{20, 10}));
    // A finished touch stays readable for the frame in which it ends or is cancelled, so a caller
    // can see the phase, and is gone in the next.
    frame({Finger(InputKind::TouchEnded, 5, 100, 100), Finger(InputKind::TouchCanceled, 9, 540, 480)});
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Canceled);
    frame({});
    EXPECT_EQ(in.TouchCount(), 0);
    // A move for a finger the game never saw begin is ignored.
    frame({Finger(InputKind::TouchMoved, 3, 1, 1)});
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST(Input, QuickTapsAtOnePlaceCountUp) {
    Input in;
    struct Step {
        double time;
        float x;
        int tapCount;
    };
    // Second tap 0.2 s later at the same place: 2; third: 3; a tap far away or
    // after a pause starts again at 1.
    const Step steps[] = {{0, 100, 1}, {0.2, 110, 2}, {0.4, 100, 3}, {0.6, 600, 1}, {1.5, 600, 1}};
    // The 10 units between the first two taps still count as one place, while the 500 units before
    // the fourth do not. The last tap is at the same place as the fourth but begins 0.9 s later,
    // so it starts again at 1.
    for (const Step& s : steps) {
        in.BeginFrame({Finger(InputKind::TouchBegan, 0, s.x, 100)}, s.time);
        EXPECT_EQ(in.GetTouch(0).tapCount, s.tapCount) << "at " << s.time;
        // The finger must be lifted before the next step, which reuses id 0 for a new touch.
        in.BeginFrame({Finger(InputKind::TouchEnded, 0, s.x, 100)}, s.time + 0.05);
    }
}

TEST(Input, KeysTextAndThePointerLastOneFrame) {
    Input in;
    InputEvent back;
    back.kind = InputKind::Key;
    back.key = "back";
    InputEvent text;
    text.kind = InputKind::Text;
    text.key = "Ї";
    InputEvent down;
    down.kind = InputKind::PointerDown;
    down.position = {10, 20};
    in.BeginFrame({back, text, down}, 0);
    EXPECT_TRUE(in.BackPressed());
    EXPECT_EQ(in.TypedText(), "Ї");
    EXPECT_TRUE(in.PointerWentDown());
    EXPECT_TRUE(in.PointerHeld());
    // An empty frame clears what happened only once: the key, the text and the press. Held state
    // and position stay, because no PointerUp has arrived.
    in.BeginFrame({}, 0.02);
    EXPECT_FALSE(in.BackPressed());
    EXPECT_EQ(in.TypedText(), "");
    EXPECT_FALSE(in.PointerWentDown());
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_EQ(in.PointerPosition(), (Vec2{10, 20}));
}

TEST(Input, ATapThisFrameIsAPointerPressOrAFingerPutDown) {
    InputEvent press, release, move;
    press.kind = InputKind::PointerDown;
    release.kind = InputKind::PointerUp;
    move.kind = InputKind::PointerMove;
    struct Case {
        const char* name;
        std::vector<InputEvent> before;   // the frame before
        std::vector<InputEvent> now;
        bool tapped;
    };
    // Only the start of a contact counts as a tap here, not holding, moving or releasing. A second
    // finger put down counts even while the first is still on the screen.
    const Case cases[] = {
        {"nothing", {}, {}, false},
        {"pointer pressed", {}, {press}, true},
        {"pointer held from the frame before", {press}, {}, false},
        {"pointer released or moved", {press}, {move, release}, false},
        {"finger put down", {}, {Finger(InputKind::TouchBegan, 1, 5, 5)}, true},
        {"finger held or moved", {Finger(InputKind::TouchBegan, 1, 5, 5)}, {Finger(InputKind::TouchMoved, 1, 9, 9)}, false},
        {"second finger put down", {Finger(InputKind::TouchBegan, 1, 5, 5)}, {Finger(InputKind::TouchBegan, 2, 400, 5)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Input for each case keeps a held pointer or finger from leaking into the next one.
        Input in;
        in.BeginFrame(c.before, 0);
        in.BeginFrame(c.now, 0.02);
        EXPECT_EQ(in.TappedThisFrame(), c.tapped);
    }
}

TEST(Input, TheWindowBeingHiddenOrShownLastsOneFrameAndTheLastEventWins) {
    Input in;
    auto event = [](InputKind kind) {
        InputEvent e;
        e.kind = kind;
        return e;
    };
    in.BeginFrame({}, 0);
    // No value means that nothing changed in this frame, which differs from false, meaning the
    // window was hidden. Callers must test for a value before reading it.
    EXPECT_FALSE(in.WindowShown().has_value());
    in.BeginFrame({event(InputKind::WindowHidden)}, 0.1);
    EXPECT_EQ(in.WindowShown(), false);
    // Both events arrive in one frame, and the later one, WindowShown, decides the result.
    in.BeginFrame({event(InputKind::WindowHidden), event(InputKind::WindowShown)}, 0.2);
    EXPECT_EQ(in.WindowShown(), true);
    in.BeginFrame({}, 0.3);
    EXPECT_FALSE(in.WindowShown().has_value());
}

}  // namespace
