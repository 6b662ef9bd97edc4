// Zooming the enlarged picture: the limits 0.6 and 2.8, the slower shrinking
// below 1 and the snap back on release, the drag bounds, the double tap, and
// a repeated midpoint moving the pivot only once.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/headless/HeadlessBackend.h"
#include "ui/PinchZoom.h"

namespace {

class PinchZoomTest : public ::testing::Test {
protected:
    // The picture fills a stretched canvas node, so its size is that of the whole canvas and the
    // drag bounds in the tests follow from it.
    PinchZoomTest() {
        Log::SetQuiet(true);
        Node* canvas = engine.CreateNode("canvas");
        canvas->transform.Stretch();
        picture = canvas->AddChild("picture");
        picture->transform.Stretch();
        zoom = picture->AddComponent<PinchZoom>();
        // prevPos is static and outlives each test, so a midpoint left by an earlier test would
        // otherwise count as the previous one here.
        PinchZoom::prevPos = {};
        engine.Step();   // Start inserts the pivot
    }
    ~PinchZoomTest() override { Log::SetQuiet(false); }
    Vec2 Scale() { return zoom->parentObject->transform.localScale; }
    // Two fingers `apart` canvas units apart around the centre, spreading (+) or closing (-) by `step`.
    void Pinch(float apart, float step, int frames) {
        // The point between the fingers stays at the canvas centre in each frame, so only the
        // distance changes. With apart 200 and step 10 the distances run 200, 210, 220, 230.
        const Vec2 c{540, 960};
        engine.InjectInput({InputKind::TouchBegan, {c.x - apart / 2, c.y}, {}, 1, ""});
        engine.InjectInput({InputKind::TouchBegan, {c.x + apart / 2, c.y}, {}, 2, ""});
        // This frame only sets the starting distance; the frames of the loop then supply the
        // changes. The fingers stay down at the end, and Lift releases them.
        engine.Step();
        for (int i = 1; i <= frames; ++i) {
            const float half = apart / 2 + step * static_cast<float>(i) / 2;
            engine.InjectInput({InputKind::TouchMoved, {c.x - half, c.y}, {}, 1, ""});
            engine.InjectInput({InputKind::TouchMoved, {c.x + half, c.y}, {}, 2, ""});
            engine.Step();
        }
    }
    // The fingers leave in separate frames, so the zoom also meets a frame with a single finger
    // still down.
    void Lift() {
        engine.InjectInput({InputKind::TouchEnded, {}, {}, 1, ""});
        engine.Step();
        engine.InjectInput({InputKind::TouchEnded, {}, {}, 2, ""});
        engine.Step();
    }

    HeadlessBackend backend;
    Engine engine{backend};
    Node* picture = nullptr;
    PinchZoom* zoom = nullptr;
};

TEST_F(PinchZoomTest, StartPutsAPivotBetweenThePictureAndItsParent) {
    ASSERT_TRUE(zoom->parentObject);
    EXPECT_EQ(zoom->parentObject->Name(), "ParentObject");
    EXPECT_EQ(picture->Parent(), zoom->parentObject);
    // ScreenSize holds half the canvas, 540 by 960, which is also the centre used by Pinch.
    EXPECT_FLOAT_EQ(zoom->ScreenSize.x, 540);
    EXPECT_FLOAT_EQ(zoom->ScreenSize.y, 960);
}

TEST_F(PinchZoomTest, SpreadingGrowsBySevenHundredthsAFrameUpToTheLimit) {
    Pinch(200, 10, 3);
    // Three moving frames give 1 + 3 × 0.07 = 1.21. The size of the finger movement does not enter
    // the sum.
    EXPECT_NEAR(Scale().x, 1.21f, 1e-4);
    // Forty more frames would reach 1.21 + 2.8 = 4.01, so the limit has to cut in.
    Pinch(400, 10, 40);
    EXPECT_FLOAT_EQ(Scale().x, 2.8f);
    EXPECT_FLOAT_EQ(Scale().y, 2.8f);
}

TEST_F(PinchZoomTest, ClosingBelowOneIsSlowerStopsAtTheMinimumAndSnapsBackOnRelease) {
    Pinch(600, -10, 2);
    EXPECT_NEAR(Scale().x, 0.895f, 1e-4);   // 1 − 0.07, then half a step below 1
    // Below 1 a frame takes off 0.035, so 40 frames could take 1.4, far more than the 0.295 left
    // above the minimum.
    Pinch(500, -5, 40);
    EXPECT_FLOAT_EQ(Scale().x, 0.6f);
    Lift();
    EXPECT_FLOAT_EQ(Scale().x, 1);
    // The snap back restores the position as well as the scale.
    EXPECT_FLOAT_EQ(picture->WorldPosition().x, zoom->originalPos.x);
}

TEST_F(PinchZoomTest, ReleasingAboveOneKeepsTheZoomAndPullsThePictureInside) {
    Pinch(200, 10, 7);   // 1.49
    // The picture is thrown far outside both bounds, to the right and downwards, so that each axis
    // is clamped at a different end.
    picture->SetWorldPosition({5000, -5000});
    Lift();
    EXPECT_NEAR(Scale().x, 1.49f, 1e-4);
    // The bound is half the canvas times the scale above 1: 540 × 0.49 = 264.6 across and 960 ×
    // 0.49 = 470.4 down.
    EXPECT_NEAR(picture->WorldPosition().x, 540 * 0.49f, 0.5f);
    EXPECT_NEAR(picture->WorldPosition().y, -960 * 0.49f, 0.5f);
}

TEST_F(PinchZoomTest, ClampingAtScaleOneHoldsThePictureAtTheCentre) {
    // At scale 1 the bound is 540 × 0 = 0, so any offset collapses to the centre.
    EXPECT_EQ(zoom->Clamp({120, -40}, {1, 1}), (Vec2{0, 0}));
    // Below 1 the bounds are negative and the second test decides.
    EXPECT_FLOAT_EQ(zoom->Clamp({120, -40}, {0.6f, 0.6f}).x, 540 * 0.4f);
}

TEST_F(PinchZoomTest, ADoubleTapResetsAtAnyScale) {
    // Ten frames bring the scale to 1.7, well away from 1, so the reset can't be mistaken for the
    // snap back on release.
    Pinch(200, 10, 10);
    Lift();
    ASSERT_GT(Scale().x, 1.5f);
    for (int tap = 0; tap < 2; ++tap) {
        engine.InjectInput({InputKind::TouchBegan, {500, 900}, {}, 7, ""});
        engine.Step();
        engine.InjectInput({InputKind::TouchEnded, {500, 900}, {}, 7, ""});
        engine.Step();
    }
    EXPECT_FLOAT_EQ(Scale().x, 1);
}

// The first call settles the pivot for this midpoint. The second has the same midpoint and a
// larger scale, so it may change the scale alone; moving the pivot again would make the picture
// drift under still fingers.
TEST_F(PinchZoomTest, TheSameMidpointTwiceMovesThePivotOnce) {
    const Vec2 f{100, 50};
    zoom->ScaleAbout({1.07f, 1.07f}, f);
    const Vec2 pivot = zoom->parentObject->WorldPosition();
    const Vec2 local = picture->LocalPosition();
    zoom->ScaleAbout({1.14f, 1.14f}, f);
    EXPECT_EQ(zoom->parentObject->WorldPosition(), pivot);
    EXPECT_EQ(picture->LocalPosition(), local);
    EXPECT_FLOAT_EQ(Scale().x, 1.14f);
}

TEST_F(PinchZoomTest, TheMouseWheelZoomsOnADesktop) {
    engine.InjectInput({InputKind::Wheel, {540, 960}, {0, 3}, 0, ""});
    engine.Step();
    // Three wheel units count like three pinch frames: 1 + 3 × 0.07.
    EXPECT_NEAR(Scale().x, 1.21f, 1e-4);
    engine.InjectInput({InputKind::Wheel, {540, 960}, {0, -10}, 0, ""});
    engine.Step();
    // The wheel has no release to wait for, so the snap back must happen within the same step.
    EXPECT_FLOAT_EQ(Scale().x, 1);   // below 1 it snaps back
}

}  // namespace
