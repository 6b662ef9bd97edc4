// The browser backend's canvas arithmetic: the page canvas's pixel size from its
// CSS size and devicePixelRatio, the game's canvas fitted and letterboxed into
// it, pixel snapping and clips, decoded pictures scaled to a largest side like
// the SDL backend does, and which animation frames run a game frame.

#include <gtest/gtest.h>

#include "engine/web/WebCanvasMap.h"
#include "engine/web/WebFramePacer.h"
#include "engine/web/WebPictureFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

TEST(WebCanvasTest, PixelSizeIsTheBrowsersDevicePixelsElseTheCssSizeTimesTheRatio) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double w, h, ratio;
        Vec2 pixels;
    } cases[] = {
        {390, 844, 2, {780, 1688}},
        {390, 844, 3, {1170, 2532}},
        {392.7, 850.3, 2.75, {1080, 2338}},  // rounded, not cut
        {1000, 700, 1, {1000, 700}},
        {390, 844, 0, {390, 844}},  // a ratio the page never gives counts as 1
        {390, 844, nan, {390, 844}},
        {0, 844, 2, {1, 1688}},     // a canvas not laid out yet still has a pixel
        {nan, -5, 2, {1, 1}},
        {100000, 844, 2, {WEB_CANVAS_MAX_SIDE, 1688}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.ratio);
        EXPECT_EQ(WebCanvasPixelSize(c.w, c.h, c.ratio), c.pixels);
    }
    // A phone at 2.625: the browser's own device pixels win over the rounded product...
    EXPECT_EQ(WebCanvasPixelSize(411.43, 867.05, 2.625), (Vec2{1080, 2276}));
    EXPECT_EQ(WebCanvasPixelSize(411.43, 867.05, 2.625, 1080, 2275), (Vec2{1080, 2275}));
    EXPECT_EQ(WebCanvasPixelSize(390, 844, 2, 0, 1687), (Vec2{780, 1687}));  // only what it says
    // ...and where an emulated screen disagrees with itself the larger wins: device
    // pixels that are CSS pixels, or a ratio of 1 beside the real device pixels.
    EXPECT_EQ(WebCanvasPixelSize(411, 867, 2.625, 411, 867), (Vec2{1079, 2276}));
    EXPECT_EQ(WebCanvasPixelSize(411.05, 867.05, 1, 1079, 2276), (Vec2{1079, 2276}));
    EXPECT_EQ(WebCanvasPixelSize(390, 844, 2, 1e9, nan), (Vec2{780, 1688}));  // nonsense is not taken
    EXPECT_EQ(WebCanvasPixelSize(0, 844, 2, 1, 1688), (Vec2{1, 1688}));
}

TEST(WebCanvasTest, GameCanvasFitsCentredWithBarsOnTheSidesThatDoNotFit) {
    struct Case {
        const char* name;
        Vec2 pixels, canvas;
        float scale;
        Vec2 offset;
    } cases[] = {
        {"a phone whose canvas follows its shape", {780, 1688}, {1080, 1688 * 1080 / 780.0f}, 780 / 1080.0f, {0, 0}},
        {"a phone wider than the canvas", {780, 1300}, {1080, 1920}, 1300 / 1920.0f, {(780 - 1080 * 1300 / 1920.0f) / 2, 0}},
        {"a desktop window", {1000, 700}, {1080, 1920}, 700 / 1920.0f, {(1000 - 1080 * 700 / 1920.0f) / 2, 0}},
        {"a tall narrow window", {540, 1400}, {1080, 1920}, 0.5f, {0, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebCanvasMapping m;
        m.Fit(c.pixels, c.canvas);
        EXPECT_FLOAT_EQ(m.scale, c.scale);
        EXPECT_NEAR(m.offset.x, c.offset.x, 1e-3);
        EXPECT_NEAR(m.offset.y, c.offset.y, 1e-3);
        // Canvas corners land on the fitted area, and pixels map back to the same points.
        const PixelRect whole = m.ToPixels({0, 0, c.canvas.x, c.canvas.y});
        EXPECT_EQ(whole.x, RoundPixel(c.offset.x));
        EXPECT_EQ(whole.y, RoundPixel(c.offset.y));
        EXPECT_LE(whole.x + whole.w, int(c.pixels.x));
        EXPECT_LE(whole.y + whole.h, int(c.pixels.y));
        const Vec2 back = m.FromPixels({c.offset.x + 100 * c.scale, c.offset.y + 200 * c.scale});
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
    WebCanvasMapping broken;
    broken.Fit({780, 1688}, {0, 0});
    EXPECT_EQ(broken.scale, 1);  // never a division by zero when mapping input back
}

TEST(WebCanvasTest, RectanglesSnapToPixelsWithoutSeamsAndClipsIntersect) {
    WebCanvasMapping m;
    m.Fit({780, 1688}, {1080, 1920});
    // Cells side by side at a scale that cuts pixels: each starts where the last ended.
    for (int i = 0; i < 20; ++i) {
        const PixelRect a = m.ToPixels({i * 77.3f, 500, 77.3f, 77.3f});
        const PixelRect b = m.ToPixels({(i + 1) * 77.3f, 500, 77.3f, 77.3f});
        EXPECT_EQ(a.x + a.w, b.x) << i;
    }
    EXPECT_EQ(m.ToPixels({10, 10, 0.2f, 0.2f}).w, 1);  // a hairline still shows
    EXPECT_EQ(m.ToPixels({10, 10, 0, 5}).w, 0);        // nothing wide is nothing
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const PixelRect wild = m.ToPixels({nan, 1e30f, 10, 10});
    EXPECT_EQ(wild.x, 0);
    EXPECT_EQ(wild.y, 10000000);

    const PixelRect canvas{0, 151, 780, 1387};
    EXPECT_EQ(Intersect(canvas, {-10, 100, 100, 100}), (PixelRect{0, 151, 90, 49}));
    EXPECT_EQ(Intersect(canvas, {10, 200, 20, 20}), (PixelRect{10, 200, 20, 20}));
    EXPECT_TRUE(Intersect(canvas, {0, 0, 780, 151}).Empty());  // the bar above only
    EXPECT_TRUE(Intersect(canvas, {900, 200, 20, 20}).Empty());
}

TEST(WebCanvasTest, PicturesAreScaledToTheLargestSideStepForStepLikeNative) {
    struct Case {
        PictureSize picture;
        int maxSide;
        PictureSize fitted;
    } cases[] = {
        {{3000, 2000}, 1000, {1000, 667}},
        {{1080, 810}, 540, {540, 405}},    // exactly twice: one halving
        {{1001, 10}, 1000, {1000, 10}},
        {{2001, 3}, 1000, {1000, 1}},      // halved to 1000 x 1: a side never becomes 0
        {{999, 5000}, 1024, {204, 1024}},  // halved to 249 x 1250, then scaled
        {{640, 480}, 1024, {640, 480}},    // small enough already
        {{640, 480}, 0, {640, 480}},       // no limit
        {{0, 480}, 100, {0, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.w << " x " << c.picture.h << " to " << c.maxSide);
        EXPECT_EQ(FittedPictureSize(c.picture, c.maxSide), c.fitted);
    }
}

namespace {

// Game frames run on animation frames at the given times (ms).
std::vector<double> RunFrames(const std::vector<double>& animationFrames, int targetFrameRate) {
    WebFramePacer pacer;
    std::vector<double> ran;
    for (double ms : animationFrames) {
        if (!pacer.Due(ms / 1000, targetFrameRate)) continue;
        pacer.Ran(ms / 1000, targetFrameRate);
        ran.push_back(ms);
    }
    return ran;
}

std::vector<double> Display(double hz, int frames, double jitterMs = 0) {
    std::vector<double> t;
    for (int i = 0; i < frames; ++i) t.push_back(i * 1000 / hz + (i % 2 ? jitterMs : -jitterMs));
    return t;
}

}  // namespace

TEST(WebCanvasTest, AnimationFramesRunGameFramesAtTheTargetRate) {
    struct Case {
        const char* name;
        std::vector<double> frames;
        int target;
        size_t ran;
    } cases[] = {
        {"60 on a 60 Hz display", Display(60, 120), 60, 120},
        {"60 on a jittery 60 Hz display", Display(60, 120, 1.5), 60, 120},
        {"30 on a 60 Hz display", Display(60, 120), 30, 60},
        {"30 on a jittery 60 Hz display", Display(60, 120, 1.5), 30, 60},
        {"60 on a 120 Hz display", Display(120, 240), 60, 120},
        {"30 on a 144 Hz display", Display(144, 288), 30, 60},
        {"no target runs every frame", Display(90, 90), 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t ran = RunFrames(c.frames, c.target).size();
        EXPECT_NEAR(double(ran), double(c.ran), 1.0);
    }
    // A tab hidden for two seconds comes back to one frame, not a burst of them.
    std::vector<double> gap = Display(60, 30);
    for (double t : Display(60, 30)) gap.push_back(2500 + t);
    const std::vector<double> ran = RunFrames(gap, 30);
    const auto after = std::count_if(ran.begin(), ran.end(), [](double t) { return t >= 2500 && t < 2540; });
    EXPECT_EQ(after, 2);  // 2500 and the one 33 ms later
}
