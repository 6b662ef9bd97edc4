// Where the puzzle screen's picture, board and letter strip go on screens of
// every shape, worked out without a scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "screens/common/Look.h"
#include "screens/game/BoardLayout.h"

namespace {

using namespace GameLayout;

constexpr float BAR = Look::TOP_BAR_HEIGHT;

bool Inside(Rect inner, Rect outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
           inner.y + inner.h <= outer.y + outer.h + e;
}

bool Apart(Rect a, Rect b) {
    return a.x + a.w <= b.x + 0.5f || b.x + b.w <= a.x + 0.5f || a.y + a.h <= b.y + 0.5f || b.y + b.h <= a.y + 0.5f;
}

// What holds on every screen: the parts lie in the play area and apart from
// each other, the grid fits the board at its pitch, and the picture keeps at
// least a third of its height.
void ExpectSound(const BoardScreen& s, const BoardLayout& l) {
    const Rect local{0, 0, l.play.w, l.play.h};
    EXPECT_TRUE(Inside(l.play, {0, 0, s.canvas.x, s.canvas.y}));
    for (Rect part : {l.picture, l.board, l.strip})
        EXPECT_TRUE(Inside(part, local)) << part.x << "," << part.y << " " << part.w << "x" << part.h;
    EXPECT_TRUE(Apart(l.picture, l.board));
    EXPECT_TRUE(Apart(l.picture, l.strip));
    EXPECT_TRUE(Apart(l.board, l.strip));
    EXPECT_GE(l.picture.h + 0.5f, PICTURE_MIN);
    EXPECT_GT(l.pitch, 0);
    EXPECT_LE(l.pitch, MAX_CELL);
    EXPECT_LE(l.pitch * static_cast<float>(s.cols), l.board.w + 0.5f);
    EXPECT_LE(l.pitch * static_cast<float>(s.rows), l.board.h + 0.5f);
    EXPECT_GE(l.strip.w, std::min(STRIP_WIDTH, l.play.w) - 0.5f);   // room for the letters and both tools
    EXPECT_EQ(l.zoomable, l.pitch + 0.5f < CELL_TARGET);
}

TEST(BoardLayoutTest, EachScreenShapeGetsItsLayout) {
    struct Case {
        const char* name;
        Vec2 canvas;
        int rows, cols;
        bool landscape;
        float pitchAtLeast, pitchAtMost;
        float pictureAtLeast;   // the picture's height
    };
    const Case cases[] = {
        {"9:16 phone, a small grid: big cells and the whole picture", {1080, 1920}, 3, 3, false, 150, 150, PICTURE_HEIGHT},
        {"9:16 phone, six rows keep the whole picture", {1080, 1920}, 6, 6, false, 100, 150, PICTURE_HEIGHT},
        {"9:16 phone, seven rows: the picture gives way for the cells", {1080, 1920}, 7, 6, false, 100, 100, PICTURE_MIN},
        {"9:16 phone, ten rows of ten: cells 100 apart under a third of the picture", {1080, 1920}, 10, 10, false, 100,
         101, PICTURE_MIN},
        {"9:16 phone, fourteen columns: as wide as the board allows", {1080, 1920}, 10, 14, false, 75, 75.5f, PICTURE_MIN},
        {"9:21 phone, ten rows of ten at a comfortable pitch", {1080, 2520}, 10, 10, false, 100, 105.6f, PICTURE_HEIGHT},
        {"3:4 tablet, fourteen columns across its width", {1440, 1920}, 7, 14, false, 100, 101, PICTURE_MIN},
        {"16:9 window: the picture beside the largest grid", {3413, 1920}, 10, 14, true, 100, 115, PICTURE_HEIGHT},
        {"4:3 window on its side", {2560, 1920}, 10, 14, true, 100, 105, PICTURE_HEIGHT},
        {"square window: the picture beside the board", {1920, 1920}, 3, 3, true, 150, 150, PICTURE_HEIGHT - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardScreen s{c.canvas, {}, BAR, c.rows, c.cols};
        const BoardLayout l = LayOutBoard(s);
        ExpectSound(s, l);
        EXPECT_EQ(l.landscape, c.landscape);
        EXPECT_GE(l.pitch + 0.5f, c.pitchAtLeast);
        EXPECT_LE(l.pitch, c.pitchAtMost + 0.5f);
        EXPECT_GE(l.picture.h + 0.5f, c.pictureAtLeast);
        if (l.landscape) {
            EXPECT_LE(l.picture.x + l.picture.w, l.board.x);   // beside it
            EXPECT_GE(l.strip.x, l.board.x - 0.5f);            // under the board, not the picture
        } else {
            EXPECT_LE(l.picture.y + l.picture.h, l.board.y);   // above it
        }
    }
}

// The promise for a 9:16 phone: every grid up to ten columns (and ten rows)
// gets cells at least 100 apart with at least a third of the picture; wider
// ones zoom.
TEST(BoardLayoutTest, OnA916PhoneGridsUpToTenColumnsGetComfortableCellsAndWiderOnesZoom) {
    for (int rows = 1; rows <= 10; ++rows)
        for (int cols = 1; cols <= 14; ++cols) {
            SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(cols));
            const BoardScreen s{{1080, 1920}, {}, BAR, rows, cols};
            const BoardLayout l = LayOutBoard(s);
            ExpectSound(s, l);
            if (cols <= 10) {
                EXPECT_GE(l.pitch + 0.01f, CELL_TARGET);
                EXPECT_FALSE(l.zoomable);
            } else {
                EXPECT_TRUE(l.zoomable);
            }
        }
}

// The play area keeps clear of cut-outs on every side, the top bar and the
// banner strip; the picture and the cells share what is left.
TEST(BoardLayoutTest, ThePlayAreaKeepsClearOfCutOutsTheTopBarAndTheBanner) {
    struct Case {
        const char* name;
        Rect insets;
        float topBar;
        Rect play;
    };
    const Case cases[] = {
        {"no cut-outs", {}, BAR, {0, BAR, 1080, 2400 - BAR - BANNER_STRIP}},
        {"a notch at the top under a grown bar", {0, 120, 0, 0}, 268, {0, 268, 1080, 2400 - 268 - BANNER_STRIP}},
        {"a bar shorter than the notch", {0, 200, 0, 0}, 150, {0, 200, 1080, 2400 - 200 - BANNER_STRIP}},
        {"a home bar at the bottom", {0, 0, 0, 60}, BAR, {0, BAR, 1080, 2400 - BAR - 60 - BANNER_STRIP}},
        {"cut-outs left and right", {90, 0, 40, 0}, BAR, {90, BAR, 950, 2400 - BAR - BANNER_STRIP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardScreen s{{1080, 2400}, c.insets, c.topBar, 10, 10};
        const BoardLayout l = LayOutBoard(s);
        EXPECT_EQ(l.play, c.play);
        ExpectSound(s, l);
    }
}

// Screens too small for the parts, and grids without letters, give sizes that
// are never negative and a pitch that is finite, rather than cells at
// infinity or a board turned inside out.
TEST(BoardLayoutTest, DegenerateScreensAndGridsStayFinite) {
    struct Case {
        const char* name;
        Vec2 canvas;
        int rows, cols;
    };
    const Case cases[] = {
        {"no letters at all", {1080, 1920}, 0, 0},
        {"a canvas shorter than the strip", {1080, 500}, 10, 14},
        {"a canvas narrower than a cell", {60, 1920}, 3, 3},
        {"no canvas yet", {0, 0}, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardLayout l = LayOutBoard({c.canvas, {}, BAR, c.rows, c.cols});
        for (Rect r : {l.play, l.picture, l.board, l.strip}) {
            EXPECT_GE(r.w, 0);
            EXPECT_GE(r.h, 0);
        }
        EXPECT_GE(l.pitch, 0);
        EXPECT_LE(l.pitch, MAX_CELL);
    }
}

}  // namespace
