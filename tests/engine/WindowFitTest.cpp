// The size the desktop window opens at, and the remembered size as it is kept.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/WindowFit.h"

namespace {

TEST(WindowFitTest, TheWindowOpensAtTheRememberedSizeOrTheLargestPhoneShapeThatFits) {
    struct Case {
        const char* name;
        Vec2 usable;
        std::optional<Vec2> remembered;
        Vec2 opens;
    };
    const float room = 1080 - WINDOW_TITLE_ROOM;   // a 1920 x 1080 display's height left for the window
    // A window shape comes from the height at 9:16. On the upright display 1872 * 9 / 16 = 1053,
    // which fits the 1080 of width, so the height is what limits it. A remembered size that is too
    // big shrinks by one factor on both sides, here (728 - WINDOW_TITLE_ROOM) / 1000, and so keeps
    // its 1600:1000 shape.
    const Case cases[] = {
        {"a laptop: as high as the display allows", {1920, 1080}, std::nullopt, {std::floor(room * 9 / 16), room}},
        {"a display turned upright", {1080, 1920}, std::nullopt, {1053, 1872}},
        {"the size of last time", {1920, 1080}, Vec2{1200, 800}, {1200, 800}},
        {"last time's size on a smaller display: its shape, smaller", {1366, 768 - 40}, Vec2{1600, 1000},
         {std::floor(1600 * (728 - WINDOW_TITLE_ROOM) / 1000), 728 - WINDOW_TITLE_ROOM}},
        {"a remembered size too small to use is not taken", {1920, 1080}, Vec2{100, 100},
         {std::floor(room * 9 / 16), room}},
        {"no display measured: a phone's size", {0, 0}, std::nullopt, {540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 size = OpeningWindowSize(c.usable, c.remembered);
        // One pixel of slack, so rounding a side up or down makes no difference.
        EXPECT_NEAR(size.x, c.opens.x, 1);
        EXPECT_NEAR(size.y, c.opens.y, 1);
    }
}

TEST(WindowFitTest, ARememberedSizeIsReadBackAndADamagedOneIsNot) {
    EXPECT_EQ(ParseWindowSize(WindowSizeText({1200, 800})), (Vec2{1200, 800}));
    // 99999x800 and 10x10 are well formed, so the parser has to check the range as well as the
    // syntax.
    for (const char* bad : {"", "1200", "1200x", "x800", "1200x800x2", "-1200x800", "12OOx800", "99999x800", "10x10",
                            "1200 x 800"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseWindowSize(bad));
    }
}

}  // namespace
