// The frame's clear waits for the first drawing command, so a whole-canvas
// background becomes the clear colour instead of a second fill; and opaque
// rounded shapes copy the rows between their corners. Both must leave every
// pixel as drawing each command in turn would.
#include "SdlTestSupport.h"

#include <cstdlib>
#include <functional>

using namespace sdltest;

namespace {

const Color BLACK{0, 0, 0, 255};
const Color CLEAR{20, 40, 60, 255};
const Color RED{220, 30, 30, 255};
const Color BLUE{40, 80, 200, 255};

TEST(SdlFrameClearTest, ABackgroundStandsInForTheClearOnlyWhereItWouldCoverTheSame) {
    const struct {
        const char* name;
        std::function<void(SdlBackend&)> draw;   // after BeginFrame(CLEAR)
        Color corner, middle;                     // pixels (0, 0) and (54, 96) of a 108 x 192 window
    } cases[] = {
        {"a square background", [](SdlBackend& b) { b.DrawRect({0, 0, 1080, 1920}, BLUE); }, BLUE, BLUE},
        {"two backgrounds: the last one shows",
         [](SdlBackend& b) {
             b.DrawRect({0, 0, 1080, 1920}, BLUE);
             b.DrawRect({0, 0, 1080, 1920}, RED);
         },
         RED, RED},
        {"a background after lifting the clip",
         [](SdlBackend& b) {
             b.SetClip(nullptr);
             b.DrawRect({0, 0, 1080, 1920}, BLUE);
         },
         BLUE, BLUE},
        // Its cut corners show the clear colour underneath.
        {"a rounded background", [](SdlBackend& b) { b.DrawRect({0, 0, 1080, 1920}, BLUE, 200); }, CLEAR, BLUE},
        {"a translucent background",
         [](SdlBackend& b) { b.DrawRect({0, 0, 1080, 1920}, {40, 80, 200, 128}); }, {30, 60, 130, 255},
         {30, 60, 130, 255}},
        // Clipped to its left half, the background does not reach the right half.
        {"a clipped background",
         [](SdlBackend& b) {
             const Rect left{0, 0, 540, 1920};
             b.SetClip(&left);
             b.DrawRect({0, 0, 1080, 1920}, BLUE);
         },
         BLUE, CLEAR},
        {"a picture first, then the background over it",
         [](SdlBackend& b) {
             b.DrawRect({500, 900, 100, 100}, RED);
             b.DrawRect({0, 0, 1080, 1920}, BLUE);
         },
         BLUE, BLUE},
        {"the background first, then a picture over it",
         [](SdlBackend& b) {
             b.DrawRect({0, 0, 1080, 1920}, BLUE);
             b.DrawRect({500, 900, 100, 100}, RED);
         },
         BLUE, RED},
        {"nothing drawn", [](SdlBackend&) {}, CLEAR, CLEAR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SdlBackend backend(Offscreen(108, 192));
        backend.BeginFrame(RED);   // a frame before, so nothing of it may show
        backend.DrawRect({0, 0, 1080, 1920}, {255, 255, 255, 255});
        backend.EndFrame();
        backend.BeginFrame(CLEAR);
        c.draw(backend);
        backend.EndFrame();
        auto shot = TakeShot(backend);
        const Color corner = shot->At(0, 0), middle = shot->At(54, 96);
        EXPECT_LE(std::abs(corner.r - c.corner.r) + std::abs(corner.g - c.corner.g) + std::abs(corner.b - c.corner.b), 3)
            << int(corner.r) << "," << int(corner.g) << "," << int(corner.b);
        EXPECT_LE(std::abs(middle.r - c.middle.r) + std::abs(middle.g - c.middle.g) + std::abs(middle.b - c.middle.b), 3)
            << int(middle.r) << "," << int(middle.g) << "," << int(middle.b);
    }
}

// With bars beside the canvas, a background standing in for the clear colours
// the canvas only; the bars stay black.
TEST(SdlFrameClearTest, ABackgroundLeavesTheBarsBlack) {
    SdlBackend backend(Offscreen(540, 1200));   // bars of 120 pixels above and below the canvas
    backend.BeginFrame(CLEAR);
    backend.DrawRect({-100, -100, 1280, 2120}, BLUE);
    backend.EndFrame();
    auto shot = TakeShot(backend);
    EXPECT_EQ(shot->At(270, 119), BLACK);
    EXPECT_EQ(shot->At(270, 120), BLUE);
    EXPECT_EQ(shot->At(270, 1079), BLUE);
    EXPECT_EQ(shot->At(270, 1080), BLACK);
}

// A screenshot before any frame is black; one taken inside a frame that has
// only cleared so far shows the last finished frame, and the frame then goes
// on with its own clear colour.
TEST(SdlFrameClearTest, AScreenshotInsideAFrameKeepsItsWaitingClear) {
    SdlBackend backend(Offscreen(108, 192));
    EXPECT_EQ(TakeShot(backend, "first.png")->CountOther(0, 0, 108, 192, BLACK), 0);
    backend.BeginFrame(CLEAR);
    backend.EndFrame();
    backend.BeginFrame(RED);
    EXPECT_EQ(TakeShot(backend, "during.png")->CountOther(0, 0, 108, 192, CLEAR), 0);
    backend.DrawRect({0, 0, 540, 1920}, BLUE);
    backend.EndFrame();
    auto after = TakeShot(backend, "after.png");
    EXPECT_EQ(after->At(20, 100), BLUE);
    EXPECT_EQ(after->At(80, 100), RED);
}

// Opaque rounded shapes of every cached size: the rows between the corners
// have the shape's colour edge to edge, the corners are cut, and nothing is
// drawn outside the shape.
TEST(SdlFrameClearTest, OpaqueRoundedShapesAreWholeBetweenTheirCorners) {
    const struct {
        Rect rect;     // canvas units at scale 0.1 (a 108 x 192 window): pixels are a tenth
        float radius;
    } cases[] = {{{100, 100, 600, 400}, 100}, {{100, 100, 200, 900}, 90}, {{100, 100, 800, 210}, 100},
                 {{100, 100, 800, 200}, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rect.w);
        SdlBackend backend(Offscreen(108, 192));
        backend.BeginFrame(BLACK);
        backend.DrawRect(c.rect, RED, c.radius);
        backend.EndFrame();
        auto shot = TakeShot(backend);
        const int x0 = 10, y0 = 10, w = int(c.rect.w / 10), h = int(c.rect.h / 10), r = int(c.radius / 10);
        EXPECT_EQ(shot->CountOther(x0, y0 + r, x0 + w, y0 + h - r, RED), 0);       // the rows between the corners
        EXPECT_EQ(shot->CountOther(x0 + r, y0, x0 + w - r, y0 + h, RED), 0);       // the columns between them
        EXPECT_EQ(shot->At(x0, y0), BLACK);
        EXPECT_EQ(shot->At(x0 + w - 1, y0 + h - 1), BLACK);
        EXPECT_EQ(shot->CountOther(x0 + w, 0, 108, 192, BLACK), 0);
        EXPECT_EQ(shot->CountOther(0, y0 + h, 108, 192, BLACK), 0);
    }
}

}  // namespace
