// The shake of a full wrong word: the offset along the way, the cells back in
// their place at the end, a tap that ends it, and reduce motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/GameHub.h"
#include "core/PlayerSwitches.h"
#include "engine/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/services/MemoryPreferences.h"
#include "ui/Shake.h"

namespace {

// The ends and the values beyond them must give exactly 0, because a leftover offset would leave
// cells beside their place. NaN is tried as well, since it fails ordinary range comparisons.
TEST(ShakeOffsetTest, StillAtBothEndsSwingsBothWaysWithinTheAmplitudeAndDiesDown) {
    EXPECT_EQ(ShakeOffset(0), 0);
    EXPECT_EQ(ShakeOffset(1), 0);
    EXPECT_EQ(ShakeOffset(2), 0);
    EXPECT_EQ(ShakeOffset(-1), 0);
    EXPECT_EQ(ShakeOffset(std::numeric_limits<float>::quiet_NaN()), 0);
    // The lowest and highest values show the swing to both sides; the two halves keep the largest
    // distance from zero, to be compared at the end.
    float lowest = 0, highest = 0, firstHalf = 0, secondHalf = 0;
    for (int i = 1; i < 1000; ++i) {
        const float p = static_cast<float>(i) / 1000, x = ShakeOffset(p);
        ASSERT_LE(std::abs(x), Shake::AMPLITUDE) << p;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        (p < 0.5f ? firstHalf : secondHalf) = std::max(p < 0.5f ? firstHalf : secondHalf, std::abs(x));
    }
    // A function that stayed at zero would pass the amplitude check, so at least half the
    // amplitude is required each way.
    EXPECT_GT(highest, Shake::AMPLITUDE / 2);
    EXPECT_LT(lowest, -Shake::AMPLITUDE / 2);
    EXPECT_LT(secondHalf, firstHalf);   // it dies down
    EXPECT_LT(Shake::SECONDS, 0.6f);    // every effect is shorter than 0.6 s
}

struct ShakeWorld : testing::Test {
    void SetUp() override {
        // The preferences are connected before the switch is set, because the switches belong to
        // this hub.
        hub.platform.preferences = &preferences;
        PlayerSwitches::SetReduceMotion(false);
        Node* board = engine.CreateNode("board");
        for (float x : {-100.0f, 0.0f, 100.0f}) {
            Node* cell = board->AddChild("cell");
            // The height of 40 isn't zero, so a shake that overwrote y would be noticed.
            cell->transform.anchoredPosition = {x, 40};
            cells.push_back(cell);
        }
        shake = board->AddComponent<Shake>();
        engine.Step();
    }
    void TearDown() override {
        // Turns the switch off again, so a test that turned it on leaves nothing behind.
        PlayerSwitches::SetReduceMotion(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step();
    }
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (Node* c : cells)
            xs.push_back(c->transform.anchoredPosition.x);
        return xs;
    }
    // The point is not aimed at a cell, and only the press is sent: pressing anywhere is enough to
    // end a shake.
    void TapSomewhere() {
        engine.InjectInput({InputKind::PointerDown, {50, 50}, {}, 0, ""});
        engine.Step();
    }

    // These must match the x positions given to the cells in SetUp.
    const std::vector<float> home{-100, 0, 100};
    // Declared before the hub that points to it, so it is destroyed after the hub.
    MemoryPreferences preferences;
    GameHub hub;   // the switches are those of the hub of the run
    HeadlessBackend backend;
    Engine engine{backend};
    std::vector<Node*> cells;
    Shake* shake = nullptr;
};

TEST_F(ShakeWorld, TheCellsSwingTogetherSidewaysAndEndExactlyWhereTheyWere) {
    shake->Play({cells[0], cells[1]});
    bool moved = false;
    // Counts in frames of a sixtieth of a second and stops one short of the full time, so the
    // shake must still be running in each pass.
    for (int i = 0; i < static_cast<int>(Shake::SECONDS * 60) - 1; ++i) {
        engine.Step();
        ASSERT_TRUE(shake->Running()) << "frame " << i;
        const float dx = cells[0]->transform.anchoredPosition.x - home[0];
        // Both cells must be off by the same amount, so the word moves as one piece.
        EXPECT_NEAR(cells[1]->transform.anchoredPosition.x - home[1], dx, 1e-3);
        EXPECT_EQ(cells[0]->transform.anchoredPosition.y, 40);   // sideways only
        moved = moved || std::abs(dx) > 1;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(cells[2]->transform.anchoredPosition.x, home[2]);   // not one of the word's cells
    // Two more frames carry the clock past the end, where the places are compared exactly.
    Frames(2);
    EXPECT_FALSE(shake->Running());
    EXPECT_EQ(Xs(), home);
}

TEST_F(ShakeWorld, ATapOrANewShakeEndsTheOneOnItsWayWithTheCellsInPlace) {
    shake->Play(cells);
    Frames(2);
    // Makes sure the cells really are displaced, or the check after the tap would prove nothing.
    ASSERT_NE(Xs(), home);
    TapSomewhere();
    EXPECT_FALSE(shake->Running());
    EXPECT_EQ(Xs(), home);

    shake->Play(cells);
    Frames(3);
    // Play must first put back all the cells of the running shake, including the two that the new
    // one doesn't hold. The new shake starts with offset 0, so its own cell is at home too.
    shake->Play({cells[2]});   // the next wrong word, before the last shake ended
    EXPECT_EQ(Xs(), home);
    Frames(static_cast<int>(Shake::SECONDS * 60) + 1);
    EXPECT_EQ(Xs(), home);
}

TEST_F(ShakeWorld, ACellPlacedAnewWhileItShakesKeepsItsNewPlace) {
    shake->Play(cells);
    Frames(3);
    // The 500 is added on top of the current shake offset. Ending at home + 500 means the shake
    // takes away only its own offset; writing back a remembered start position would undo the new
    // layout.
    cells[0]->transform.anchoredPosition.x += 500;   // the board laid out again
    Frames(static_cast<int>(Shake::SECONDS * 60));
    EXPECT_FLOAT_EQ(cells[0]->transform.anchoredPosition.x, home[0] + 500);
}

TEST_F(ShakeWorld, WithReduceMotionNothingMoves) {
    PlayerSwitches::SetReduceMotion(true);
    shake->Play(cells);
    // Play must refuse to start at all, so not even the first frame may show an offset.
    EXPECT_FALSE(shake->Running());
    for (int i = 0; i < 5; ++i) {
        engine.Step();
        EXPECT_EQ(Xs(), home);
    }
}

}  // namespace
