// The counter that counts to a new value and the coin that flies to it: the
// numbers and places along the way, a tap that ends them, and reduce motion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/GameHub.h"
#include "core/PlayerSwitches.h"
#include "engine/Engine.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/services/MemoryPreferences.h"
#include "ui/CountUp.h"
#include "ui/FlyingIcon.h"

namespace {

// Stands for a progress that is no number; the functions under test must still give a usable value
// for it.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct ValueCase {
    const char* name;
    int64_t from, to;
    float progress;
    int64_t shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class CountUpValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(CountUpValueTest, ShowsTheNumberOnItsWay) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(CountUpValue(c.from, c.to, c.progress), c.shown);
}

// The easing is cubic: half the time covers 1 - 0.5^3 = 0.875 of the way, so 100 to 140 shows 100
// + 35 = 135 and 500 to 300 shows 500 - 175 = 325. Fractions are cut towards the start, so 6.99 on
// the way to 7 still shows 6. The last case spans 4294967295, more than 32 bits can hold signed,
// hence the int64_t values.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountUpValueTest,
    testing::Values(ValueCase{"StartsAtTheOldValue", 100, 140, 0, 100},
                    ValueCase{"EasedOutSoHalfTheTimeIsMostOfTheWay", 100, 140, 0.5f, 135},
                    ValueCase{"EndsExactlyAtTheNewValue", 100, 140, 1, 140},
                    ValueCase{"CountsDownForASpending", 500, 300, 0.5f, 325},
                    ValueCase{"NeverOvershootsJustBeforeTheEnd", 0, 7, 0.999f, 6},
                    ValueCase{"ProgressPastTheEndHoldsThere", 100, 140, 3, 140},
                    ValueCase{"ANegativeProgressHoldsAtTheStart", 100, 140, -1, 100},
                    ValueCase{"AProgressThatIsNoNumberGoesToTheEnd", 100, 140, NaN, 140},
                    ValueCase{"TheWholeRangeOfABalance", std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max(), 1, std::numeric_limits<int32_t>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CountUpPulseTest, GrowsHalfWayAndIsBackToSizeAtBothEnds) {
    EXPECT_FLOAT_EQ(CountUpPulse(0), 1);
    EXPECT_FLOAT_EQ(CountUpPulse(0.5f), 1 + CountUp::PULSE);
    EXPECT_FLOAT_EQ(CountUpPulse(1), 1);
    EXPECT_FLOAT_EQ(CountUpPulse(NaN), 1);
}

TEST(FlightPositionTest, FromStartToEndOnAnArcToTheLeftOfTheWay) {
    const Vec2 from{0, -600}, to{300, 800};
    EXPECT_EQ(FlightPosition(from, to, 0).x, from.x);
    EXPECT_EQ(FlightPosition(from, to, 1).y, to.y);
    EXPECT_EQ(FlightPosition(from, to, NaN).x, to.x);
    // Half-way the coin is off the straight line, on its left (seen from the start).
    const Vec2 mid = FlightPosition(from, to, 0.5f);
    // The way is (300, 1400), about 1432 long, so the coin should be some 143 units off the middle
    // of the line.
    const Vec2 way = to - from, off = mid - (from + way * 0.5f);
    // The cross product of way and offset is positive when the offset lies to the left, with y
    // growing upwards. An offset of (-140, 30) gives 300 * 30 + 1400 * 140, which is above zero.
    EXPECT_GT(way.x * off.y - way.y * off.x, 0);
    EXPECT_NEAR(std::hypot(off.x, off.y), 0.1f * std::hypot(way.x, way.y), 1);
}

struct MotionWorld : testing::Test {
    void SetUp() override {
        hub.platform.preferences = &preferences;
        Node* pill = engine.CreateNode("Pill");
        pill->transform.Place({0.5f, 0.5f}, {300, 800}, {340, 120});
        Node* number = pill->AddChild("Money");
        number->transform.Stretch();
        label = number->AddComponent<Label>("100");
        count = number->AddComponent<CountUp>();
        count->label = label;
        count->pulse = pill;
        // Sets the starting number without a count; the tests' first CountTo runs from this 100.
        count->Show(100);
        icon = pill->AddChild("Icon");
        icon->transform.Place({0, 0.5f}, {20, 0}, {76, 76});
        icon->AddComponent<Image>(Sprite::Plain("coin"));
        source = engine.CreateNode("Source");
        source->transform.Place({0.5f, 0.5f}, {0, -600}, {600, 150});
        engine.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step();
    }
    // What the player sees: the counting copy while it shows, else the label.
    std::string Shown() {
        Node* copy = label->GetNode().FindChild(CountUp::COUNTING);
        return copy && copy->ActiveSelf() ? copy->GetComponent<Label>()->text : label->text;
    }
    // Only the press is sent, without a release, so the motions have to end on the pointer going
    // down.
    void TapSomewhere() {
        engine.InjectInput({InputKind::PointerDown, {50, 50}, {}, 0, ""});
        engine.Step();
    }
    Node* Coin() { return engine.Root().FindChild(FlyingIcon::NODE_NAME); }

    // The order of these members matters: the hub holds a pointer to preferences and the engine is
    // built on backend. Members are destroyed in reverse, so both outlive what uses them.
    MemoryPreferences preferences;
    GameHub hub;   // the switches are those of the hub of the run
    HeadlessBackend backend;
    Engine engine{backend};
    Label* label = nullptr;
    CountUp* count = nullptr;
    Node* icon = nullptr;
    Node* source = nullptr;
};

TEST_F(MotionWorld, TheCountRunsToTheNewValueWhileTheLabelHoldsItFromTheStart) {
    count->CountTo(140);
    EXPECT_EQ(label->text, "140");   // what scripts and tools read
    EXPECT_EQ(Shown(), "100");
    Frames(6);
    const int half = std::stoi(Shown());
    EXPECT_GT(half, 100);
    EXPECT_LT(half, 140);
    EXPECT_GT(count->GetNode().Parent()->transform.localScale.x, 1);   // the pill pulses
    // With the six frames already run this goes past the full duration at 60 frames a second, so
    // the count must be over.
    Frames(static_cast<int>(CountUp::SECONDS * 60));
    EXPECT_FALSE(count->Counting());
    EXPECT_EQ(Shown(), "140");
    EXPECT_TRUE(label->enabled);
    EXPECT_EQ(count->GetNode().Parent()->transform.localScale.x, 1);
}

TEST_F(MotionWorld, ANewValueWhileCountingGoesOnFromTheNumberShown) {
    count->CountTo(200);
    Frames(6);
    // The number depends on the easing, so it is read from the screen and not fixed here. The new
    // target must not make it jump, while the label takes 150 at once.
    const int shown = std::stoi(Shown());
    count->CountTo(150);   // a hint paid while the reward still counts
    EXPECT_EQ(Shown(), std::to_string(shown));
    EXPECT_EQ(label->text, "150");
    // A whole duration plus one frame is enough even if the new target starts the time over.
    Frames(static_cast<int>(CountUp::SECONDS * 60) + 1);
    EXPECT_EQ(Shown(), "150");
}

TEST_F(MotionWorld, ATapEndsTheCountAndTheFlightAtOnce) {
    count->CountTo(140);
    ASSERT_TRUE(FlyingIcon::Launch(*icon, engine.Root(), *source));
    Frames(2);
    ASSERT_TRUE(Coin());
    TapSomewhere();
    EXPECT_EQ(Shown(), "140");
    EXPECT_FALSE(count->Counting());
    // The count is over within the step that takes the tap; the coin's node is looked for only
    // after one more frame.
    Frames(1);
    EXPECT_FALSE(Coin());
}

TEST_F(MotionWorld, TheCoinFliesFromTheSourceToTheIconAndGoes) {
    FlyingIcon* flight = FlyingIcon::Launch(*icon, engine.Root(), *source);
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->GetNode().Name(), FlyingIcon::NODE_NAME);
    EXPECT_EQ(CentreOf(flight->GetNode()).y, CentreOf(*source).y);
    // Drawn over everything, and never in the way of a tap.
    EXPECT_EQ(flight->GetNode().SiblingIndex(), static_cast<int>(engine.Root().ChildCount()) - 1);
    EXPECT_FALSE(flight->GetNode().GetComponent<Image>()->raycastTarget);
    double lastY = CentreOf(*source).y;
    // Stops two frames short of the flight's end, so the coin must still be there in each pass.
    // The three frames further down then carry it one past the end.
    for (int i = 0; i < static_cast<int>(FlyingIcon::SECONDS * 60) - 2; ++i) {
        engine.Step();
        // The coin is looked up by name each frame, since the flight pointer would dangle once its
        // node is gone.
        ASSERT_TRUE(Coin()) << "frame " << i;
        const double y = CentreOf(*Coin()).y;
        EXPECT_GE(y, lastY);   // up towards the top bar all the way
        lastY = y;
    }
    // The wide tolerance allows for the last two frames of the way, which the coin has yet to fly.
    EXPECT_NEAR(lastY, CentreOf(*icon).y, 60);
    Frames(3);
    EXPECT_FALSE(Coin());
}

TEST_F(MotionWorld, WithReduceMotionTheValueShowsAtOnceAndNothingFlies) {
    PlayerSwitches::SetReduceMotion(true);
    count->CountTo(140);
    EXPECT_EQ(Shown(), "140");
    EXPECT_FALSE(count->Counting());
    // Launch returns null when motion is reduced, so callers have to expect no flight.
    EXPECT_FALSE(FlyingIcon::Launch(*icon, engine.Root(), *source));
    Frames(1);
    EXPECT_FALSE(Coin());
}

}  // namespace
