// Drawing through the offscreen SDL backend, checked on its screenshots.
#include "SdlTestSupport.h"

#include "engine/Log.h"

#include <cmath>
#include <cstdlib>

using namespace sdltest;

namespace {

// Draws small scenes through an offscreen SdlBackend, saves a screenshot and compares single
// pixels or whole areas with the expected colours. Drawing commands take canvas units while
// screenshots are read in window pixels, so expected places are canvas positions times the canvas
// scale: a 540 x 960 window shows the 1080 x 1920 canvas at 0.5, a 108 x 192 one at 0.1. A
// screenshot shows the last finished frame, so EndFrame has to close a frame before its drawing
// can be checked.
const Color BLACK{0, 0, 0, 255};
const Color CLEAR{20, 40, 60, 255};
const Color RED{220, 30, 30, 255};

// Compares channel by channel, for results that blending, tinting or JPEG coding may shift by a
// few steps. Alpha is left out of the comparison.
bool Near(Color a, Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

TEST(SdlBackendTest, ScreenshotHasTheWindowSizeAndShowsTheLatestFrame) {
    SdlBackend backend(Offscreen(540, 960));
    backend.BeginFrame({200, 200, 200, 255});
    backend.DrawRect({0, 0, 1080, 1920}, {0, 0, 255, 255});
    backend.EndFrame();

    // The first frame painted the whole canvas blue; this clear has to remove all of that, which
    // the pixel at (500, 900) checks.
    backend.BeginFrame(CLEAR);
    backend.DrawRect({100, 100, 400, 200}, RED);
    backend.DrawText("Hello Привіт", {100, 600}, 80, true, {255, 255, 255, 255});
    backend.EndFrame();

    auto shot = TakeShot(backend);
    ASSERT_TRUE(shot->Loaded());
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 960);
    EXPECT_EQ(shot->At(150, 100), RED);   // canvas (300, 200)
    EXPECT_EQ(shot->At(500, 900), CLEAR);  // nothing drawn there in the last frame
    // The text line starts at canvas (100, 600), i.e. pixel (50, 300), and is about 40 px high.
    EXPECT_GT(shot->CountOther(50, 300, 300, 345, CLEAR), 200);
    EXPECT_EQ(shot->CountOther(50, 360, 300, 400, CLEAR), 0);
}

TEST(SdlBackendTest, ScreenshotTakenInsideAFrameKeepsThatFrameGoing) {
    SdlBackend backend(Offscreen(108, 192));
    backend.BeginFrame(CLEAR);
    backend.EndFrame();
    backend.BeginFrame(CLEAR);
    backend.DrawRect({0, 0, 540, 1920}, RED);
    // The red half is already drawn but its frame is not finished, so this shot must still show
    // the earlier frame. Taking it must not lose the red either: the final shot needs both the
    // half drawn before it and the half drawn after it.
    auto during = TakeShot(backend, "during.png");
    backend.DrawRect({540, 0, 540, 1920}, {0, 255, 0, 255});
    backend.EndFrame();
    auto after = TakeShot(backend, "after.png");
    EXPECT_EQ(during->At(20, 100), CLEAR);  // the last finished frame
    EXPECT_EQ(after->At(20, 100), RED);
    EXPECT_EQ(after->At(80, 100), (Color{0, 255, 0, 255}));
}

TEST(SdlBackendTest, LinesThinnerThanAPixelStillShow) {
    SdlBackend backend(Offscreen(108, 192));  // one canvas unit is a tenth of a pixel
    backend.BeginFrame(CLEAR);
    // At scale 0.1 this covers 50.3 to 50.5 pixels down, a fifth of a pixel, and must still fill
    // the whole of row 50. The vertical line does the same for column 50.
    backend.DrawRect({0, 503, 1080, 2}, RED);
    backend.DrawRect({503, 0, 2, 1920}, RED);
    backend.DrawRect({0, 1500, 1080, 0}, RED);  // no height: nothing
    backend.EndFrame();
    auto shot = TakeShot(backend);
    EXPECT_EQ(shot->CountOther(0, 50, 108, 51, RED), 0);
    EXPECT_EQ(shot->CountOther(50, 0, 51, 192, RED), 0);
    // The rect without height would lie at row 150. The area starts at column 60 to stay clear of
    // the vertical red line at column 50.
    EXPECT_EQ(shot->CountOther(60, 145, 108, 155, CLEAR), 0);
}

TEST(SdlBackendTest, ScreenshotToAnUnwritablePathFails) {
    SdlBackend backend(Offscreen(54, 96));
    backend.BeginFrame(CLEAR);
    // With a finished frame to save, the path is what makes the call fail.
    backend.EndFrame();
    EXPECT_FALSE(backend.SaveScreenshot("/nonexistent-folder/shot.png"));
}

// A window size and canvas with the mapping they should give. The scale is the smaller of the two
// window-to-canvas ratios and the offset is half of the space left over. For "Taller" the ratios
// are 540 / 1080 = 0.5 and 1200 / 1920 = 0.625, so the scale is 0.5, the canvas is 960 pixels high
// and (1200 - 960) / 2 = 120 pixels remain above it.
struct LetterboxCase {
    const char* name;
    int windowW, windowH;
    Vec2 canvas;
    float scale;
    Vec2 offset;
};

// Test names and failure messages show a case by its name.
void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.name; }

class SdlLetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

// Checks the reported mapping first, then draws across the canvas edges to see that the pixels
// agree with it and that the bars stay black.
TEST_P(SdlLetterboxTest, CanvasIsScaledToFitAndCentred) {
    const LetterboxCase& c = GetParam();
    SdlBackend backend(Offscreen(c.windowW, c.windowH));
    backend.SetCanvasSize(c.canvas);
    EXPECT_EQ(backend.WindowSize(), (Vec2{float(c.windowW), float(c.windowH)}));
    EXPECT_NEAR(backend.CanvasScale(), c.scale, 1e-4);
    EXPECT_NEAR(backend.CanvasOffset().x, c.offset.x, 1e-3);
    EXPECT_NEAR(backend.CanvasOffset().y, c.offset.y, 1e-3);

    backend.BeginFrame(CLEAR);
    backend.DrawRect({-300, -300, 310, 310}, RED);  // over the canvas's top-left corner, and beyond it
    // Lifting the clip must go back to the canvas bounds, not to the whole window; otherwise the
    // next rect would paint into the right bar.
    backend.SetClip(nullptr);
    backend.DrawRect({1070, 0, 300, 10}, RED);  // beyond the right edge
    backend.EndFrame();
    auto shot = TakeShot(backend);
    // Offsets can be fractional: "Wider" has (1000 - 562.5) / 2 = 218.75, so the first canvas
    // column is pixel 219 and the last one is 1000 - 1 - 219 = 780.
    const int ox = int(std::lround(c.offset.x)), oy = int(std::lround(c.offset.y));
    EXPECT_EQ(shot->At(ox, oy), RED);
    EXPECT_EQ(shot->At(c.windowW - 1 - ox, c.windowH - 1 - oy), CLEAR);  // the opposite corner
    if (ox > 0) {  // nothing spills into the bars
        EXPECT_EQ(shot->At(ox - 1, oy), BLACK);
        // The second red rect runs on past the canvas edge at this height, so red here would mean
        // that it spilled.
        EXPECT_EQ(shot->At(c.windowW - ox, oy), BLACK);
        // No rect reaches half the window height, so this pixel shows whether the clear colour
        // itself stays out of the bar.
        EXPECT_EQ(shot->At(c.windowW - ox, c.windowH / 2), BLACK);
    }
    if (oy > 0) {
        EXPECT_EQ(shot->At(ox, oy - 1), BLACK);
        EXPECT_EQ(shot->At(c.windowW - 1, oy - 1), BLACK);
        EXPECT_EQ(shot->At(c.windowW / 2, c.windowH - oy), BLACK);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SdlLetterboxTest,
    ::testing::Values(LetterboxCase{"Exact", 540, 960, {1080, 1920}, 0.5f, {0, 0}},
                      LetterboxCase{"Taller", 540, 1200, {1080, 1920}, 0.5f, {0, 120}},
                      LetterboxCase{"Wider", 1000, 1000, {1080, 1920}, 1000.0f / 1920, {(1000 - 1080 * 1000.0f / 1920) / 2, 0}},
                      LetterboxCase{"TallerCanvasFillsTallerWindow", 540, 1200, {1080, 2400}, 0.5f, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class SdlRoundedRectTest : public ::testing::TestWithParam<int> {};

// The widths 270, 540 and 1080 give scales of 0.25, 0.5 and 1, so the same radius of 100 units
// becomes 25, 50 and 100 pixels.
TEST_P(SdlRoundedRectTest, CornersAreRoundAndSmoothAtAnyScale) {
    const int windowW = GetParam();
    SdlBackend backend(Offscreen(windowW, windowW * 16 / 9));
    const float s = backend.CanvasScale();
    const Color fill{250, 250, 250, 255};
    backend.BeginFrame(BLACK);
    backend.DrawRect({100, 100, 400, 400}, fill, 100);
    backend.EndFrame();
    auto shot = TakeShot(backend);
    const int x0 = int(std::lround(100 * s)), r = int(std::lround(100 * s)), side = int(std::lround(400 * s));

    EXPECT_EQ(shot->At(x0, x0), BLACK);                        // the square corner is cut away
    EXPECT_EQ(shot->At(x0 + side - 1, x0 + side - 1), BLACK);  // and so is the opposite one
    EXPECT_EQ(shot->At(x0 + side / 2, x0), fill);              // the middle of the top edge
    EXPECT_EQ(shot->At(x0, x0 + side / 2), fill);              // the middle of the left edge
    // Along the diagonal through the top-left corner, the arc has pixels between
    // the two colours: the edge is anti-aliased, not stepped.
    int blended = 0;
    // The arc crosses the diagonal at about 0.29 of the radius, near step 15 for a radius of 50
    // pixels, so walking the length of the radius passes from background to fill.
    for (int d = 0; d < r; ++d) {
        const Color c = shot->At(x0 + d, x0 + d);
        blended += !(c == BLACK) && !(c == fill);
    }
    EXPECT_GE(blended, 1);
    // The upper limit holds at every width: the soft edge must stay a few pixels wide and not grow
    // with the scale, as a stretched small corner would.
    EXPECT_LE(blended, 3);
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, SdlRoundedRectTest, ::testing::Values(270, 540, 1080));

// A rounded rect put together from overlapping pieces would blend twice where they meet. White at
// alpha 128 over black gives 128 once, but about 192 if laid down twice, so the side columns and
// the top row are compared exactly with the middle.
TEST(SdlBackendTest, TranslucentRoundedRectIsBlendedOnceEverywhere) {
    SdlBackend backend(Offscreen(540, 960));
    backend.BeginFrame(BLACK);
    backend.DrawRect({100, 100, 600, 300}, {255, 255, 255, 128}, 60);
    backend.EndFrame();
    auto shot = TakeShot(backend);
    const Color middle = shot->At(200, 125);
    EXPECT_TRUE(Near(middle, {128, 128, 128, 255}, 3));
    // The rect starts at pixel 50 and its corners take 30 pixels, so column 55 at half height lies
    // between the two left corners.
    EXPECT_EQ(shot->At(55, 125), middle);   // the left column between the corners
    EXPECT_EQ(shot->At(345, 125), middle);  // the right column
    EXPECT_EQ(shot->At(200, 51), middle);   // the top row between the corners
}

TEST(SdlBackendTest, ClipRestrictsDrawingUntilLifted) {
    SdlBackend backend(Offscreen(108, 192));
    const Rect whole{0, 0, 1080, 1920};
    const Rect topLeft{0, 0, 540, 960};
    // A clip without area must hide everything, unlike nullptr, which lifts the clip. If the two
    // were confused, the green rect would cover the red one.
    const Rect empty{300, 300, 0, 0};
    backend.BeginFrame(CLEAR);
    backend.SetClip(&topLeft);
    backend.DrawRect(whole, RED);
    backend.SetClip(&empty);
    backend.DrawRect(whole, {0, 255, 0, 255});
    backend.DrawText("clipped", {0, 1000}, 200, false, {0, 255, 0, 255});
    backend.SetClip(nullptr);
    backend.DrawRect({0, 1800, 1080, 120}, {0, 0, 255, 255});
    backend.EndFrame();
    auto shot = TakeShot(backend);
    EXPECT_EQ(shot->At(10, 10), RED);
    // The clip of 540 x 960 units ends before column 54 and row 96, so (53, 95) is the last pixel
    // inside it and the next two checks lie just outside.
    EXPECT_EQ(shot->At(53, 95), RED);
    EXPECT_EQ(shot->At(54, 10), CLEAR);
    EXPECT_EQ(shot->At(10, 96), CLEAR);
    // The green text would start at row 100, inside this area.
    EXPECT_EQ(shot->CountOther(0, 96, 108, 180, CLEAR), 0);
    EXPECT_EQ(shot->At(100, 185), (Color{0, 0, 255, 255}));
}

TEST(SdlBackendTest, SafeAreaIsReportedAndItsCutOutsHideTheCanvas) {
    // The four Rect fields serve here as left, top, right and bottom insets in window pixels, not
    // as a position and size: 60 rows at the top and 40 at the bottom.
    SdlBackend backend(Offscreen(540, 960, {0, 60, 0, 40}));
    EXPECT_EQ(backend.SafeAreaInsets(), (Rect{0, 60, 0, 40}));
    backend.BeginFrame({255, 255, 255, 255});
    backend.EndFrame();
    auto shot = TakeShot(backend);
    EXPECT_EQ(shot->CountOther(0, 0, 540, 60, BLACK), 0);
    EXPECT_EQ(shot->CountOther(0, 920, 540, 960, BLACK), 0);
    EXPECT_EQ(shot->CountOther(0, 60, 540, 920, {255, 255, 255, 255}), 0);

    // Insets are limited to the window: -5 becomes 0, and 500 is cut to the window height of 200.
    SdlBackend oversized(Offscreen(100, 200, {-5, 500, 30, 0}));
    EXPECT_EQ(oversized.SafeAreaInsets(), (Rect{0, 200, 30, 0}));
}

TEST(SdlBackendTest, OffscreenNeverStartsABrowser) {
    SdlBackend backend(Offscreen(54, 96));
    std::string logged;
    // The listener writes to a local string, so it has to be removed before the test ends. The
    // string keeps just the latest line.
    const int id = Log::AddListener([&](bool, std::string_view line) { logged = line; });
    EXPECT_TRUE(backend.OpenURL("https://example.org/privacy"));
    Log::RemoveListener(id);
    EXPECT_EQ(logged, "Open URL https://example.org/privacy");
    EXPECT_FALSE(backend.OpenURL(""));
}

// What is drawn once is kept (rounded rectangles, text runs, pictures scaled to
// their drawn size); a kept copy must never stand in for another colour or size.
TEST(SdlDrawCacheTest, RoundedRectsOfOneSizeKeepTheirOwnColours) {
    SdlBackend backend(Offscreen(540, 960));
    const Color green{30, 200, 60, 255};
    // The second frame swaps the two opaque colours. A shape kept from the first frame together
    // with its colour would then show red where green is due.
    for (int frame = 0; frame < 2; ++frame) {
        backend.BeginFrame(BLACK);
        backend.DrawRect({100, 100, 200, 100}, frame == 0 ? RED : green, 20);
        backend.DrawRect({100, 400, 200, 100}, frame == 0 ? green : RED, 20);
        backend.DrawRect({100, 700, 200, 100}, {255, 255, 255, 128}, 20);  // translucent, same size
        backend.EndFrame();
        auto shot = TakeShot(backend);
        // Pixel (100, 75) is canvas (200, 150), the centre of the first rect.
        EXPECT_EQ(shot->At(100, 75), frame == 0 ? RED : green) << "frame " << frame;
        EXPECT_EQ(shot->At(100, 225), frame == 0 ? green : RED) << "frame " << frame;
        EXPECT_TRUE(Near(shot->At(100, 375), {128, 128, 128, 255}, 3)) << "frame " << frame;
        EXPECT_EQ(shot->At(50, 50), BLACK);  // the cut corner of the first one
    }
}

TEST(SdlDrawCacheTest, OneTextInTwoColoursIsDrawnInEach) {
    SdlBackend backend(Offscreen(540, 960));
    const Color white{255, 255, 255, 255};
    backend.BeginFrame(BLACK);
    backend.DrawText("HH", {100, 100}, 120, true, white);
    backend.DrawText("HH", {100, 500}, 120, true, RED);
    backend.EndFrame();
    auto shot = TakeShot(backend);
    int whiteInTop = 0, redInBottom = 0, whiteInBottom = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 40; x < 200; ++x) {
            // Exact matches count solid glyph pixels; the smooth edges are blends and do not
            // matter here.
            whiteInTop += shot->At(x, 40 + y) == white;
            redInBottom += shot->At(x, 240 + y) == RED;
            // The wide tolerance also catches nearly white pixels, so a white copy of the text
            // reused in the lower line would show.
            whiteInBottom += Near(shot->At(x, 240 + y), white, 40);
        }
    EXPECT_GT(whiteInTop, 100);
    EXPECT_GT(redInBottom, 100);
    EXPECT_EQ(whiteInBottom, 0);
}

TEST(SdlDrawCacheTest, PictureFollowsItsDrawnSizeAndTint) {
    SdlBackend backend(Offscreen(540, 960));
    // A JPEG is opaque, so it is scaled once to the size it is drawn at.
    const auto jpeg = MakePicture(64, 64, true, [](int x, int) { return x < 32 ? 0xFFDC1E1Eu : 0xFF1EC83Cu; });
    // A handle of 0 means that the picture could not be loaded.
    const TextureHandle picture = backend.LoadTexture(jpeg);
    ASSERT_NE(picture, 0u);
    const Color white{255, 255, 255, 255}, green{30, 200, 60, 255};
    struct Step {
        const char* name;
        Rect rect;
        Color tint;
        int leftX, rightX;  // window pixels inside each half, on row 50
        Color left, right;
    };
    // The order of sizes matters. At 200 units the picture is 100 pixels wide and its colours meet
    // at column 50; at 400 units they meet at column 100. A small copy kept for the large step
    // would leave column 175 black, and a large copy kept for the small step would show red at
    // column 80. The tint multiplies the channels, so green {30, 200, 60} under pure red becomes
    // {30, 0, 0}.
    const Step steps[] = {
        {"small", {0, 0, 200, 200}, white, 20, 80, RED, green},
        {"large", {0, 0, 400, 400}, white, 50, 175, RED, green},
        {"small again", {0, 0, 200, 200}, white, 20, 80, RED, green},
        {"tinted", {0, 0, 400, 400}, {255, 0, 0, 255}, 50, 175, {220, 0, 0, 255}, {30, 0, 0, 255}},
    };
    for (const Step& s : steps) {
        backend.BeginFrame(BLACK);
        backend.DrawSprite(picture, s.rect, s.tint);
        backend.EndFrame();
        auto shot = TakeShot(backend);
        // JPEG coding loses a little colour, hence the tolerance of 8.
        EXPECT_TRUE(Near(shot->At(s.leftX, 50), s.left, 8)) << s.name;
        EXPECT_TRUE(Near(shot->At(s.rightX, 50), s.right, 8)) << s.name;
        EXPECT_EQ(shot->At(s.rect.w / 2 + 10, 50), BLACK) << s.name;  // nothing beyond its right edge
    }
}

TEST(SdlDrawCacheTest, WholeCanvasRectAfterTheClearStillCovers) {
    SdlBackend backend(Offscreen(108, 192));
    backend.BeginFrame(CLEAR);
    backend.DrawRect({0, 0, 1080, 1920}, RED);  // another colour than the clear one
    backend.EndFrame();
    EXPECT_EQ(TakeShot(backend)->CountOther(0, 0, 108, 192, RED), 0);
    backend.BeginFrame(CLEAR);
    backend.DrawRect({100, 100, 200, 200}, RED);
    // This rect has the colour of the clear, yet it cannot be skipped as already done: the red
    // square drawn before it has to disappear.
    backend.DrawRect({0, 0, 1080, 1920}, CLEAR);  // the clear colour over what is drawn
    backend.EndFrame();
    EXPECT_EQ(TakeShot(backend)->CountOther(0, 0, 108, 192, CLEAR), 0);
}
