// The clock of the short effects: time runs on by the frame, a tap or the end
// of the time ends the effect, and a broken frame time ends it too instead of
// leaving it stuck half-way.

#include <gtest/gtest.h>

#include <limits>

#include "ui/ShortEffect.h"

namespace {

TEST(ShortEffectTest, ATapTheEndOfTheTimeOrABrokenFrameEndsTheEffect) {
    constexpr float SECONDS = 0.4f;
    struct Case {
        const char* name;
        float elapsed, dt;
        bool tapped;
        bool over;
        float elapsedAfter;
    };
    const Case cases[] = {
        {"a frame on the way", 0.1f, 0.02f, false, false, 0.12f},
        {"the frame that reaches the end", 0.39f, 0.02f, false, true, 0.41f},
        {"a tap on the way", 0.1f, 0.02f, true, true, 0.12f},
        {"a frame time that is no number", 0.1f, std::numeric_limits<float>::quiet_NaN(), false, true, 0.5f},
        {"an endless frame time", 0.1f, std::numeric_limits<float>::infinity(), false, true, 0.5f},
        {"a frame time going back", 0.1f, -1, false, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float elapsed = c.elapsed;
        EXPECT_EQ(ShortEffectOver(elapsed, SECONDS, c.dt, c.tapped), c.over);
        EXPECT_FLOAT_EQ(elapsed, c.elapsedAfter);
    }
}

}  // namespace
