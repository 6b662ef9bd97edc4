// Pictures and sound through the offscreen SDL backend.
#include "SdlTestSupport.h"
#include "engine/services/JpegSize.h"


using namespace sdltest;

namespace {

// Packs an opaque pixel in the ARGB8888 layout MakePicture writes: alpha in the top byte, then
// red, green and blue. Solid(40, 160, 90) gives 0xFF28A05A.
Uint32 Solid(Uint8 r, Uint8 g, Uint8 b) { return 0xFF000000u | (Uint32(r) << 16) | (Uint32(g) << 8) | b; }

}  // namespace

// A maxSide of 0 expects the picture at its own size. Any other value bounds the longer side, and
// a picture already within it must not be enlarged.
struct PictureCase {
    const char* name;
    int w, h;
    bool jpeg;
    int maxSide;
    Vec2 expected;
};

// Test names and failure messages show a case by its name.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class SdlPictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(SdlPictureTest, DecodesAndFitsTheLargestSide) {
    const PictureCase& c = GetParam();
    SdlBackend backend(Offscreen(54, 96));
    const auto bytes = MakePicture(c.w, c.h, c.jpeg, [](int, int) { return Solid(40, 160, 90); });
    const TextureHandle t = backend.LoadTexture(bytes, c.maxSide);
    ASSERT_NE(t, 0);
    EXPECT_EQ(backend.TextureSize(t), c.expected);
}

// The fitted sizes keep the ratio and drop the fraction. 300 x 900 at 256 becomes 300 * 256 / 900
// = 85.3, so 85 wide; 333 x 111 at 100 becomes 33.3, so 33 high. The last argument turns each case
// name into a test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Pictures, SdlPictureTest,
    ::testing::Values(PictureCase{"PngAsItIs", 40, 30, false, 0, {40, 30}},
                      PictureCase{"JpegAsItIs", 64, 48, true, 0, {64, 48}},
                      PictureCase{"SmallerThanMaxSideIsKept", 64, 48, true, 100, {64, 48}},
                      PictureCase{"WideHalvedTwice", 400, 200, false, 100, {100, 50}},
                      PictureCase{"TallJpegHalvedThenStretched", 300, 900, true, 256, {85, 256}},
                      PictureCase{"OddSizes", 333, 111, false, 100, {100, 33}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlMediaTest, DownscaledPictureAveragesFineDetail) {
    SdlBackend backend(Offscreen(108, 192));
    // One-pixel black and white stripes: a quarter-size picture must be grey, not
    // black or white as picking single pixels would give.
    const auto bytes = MakePicture(432, 768, false, [](int x, int) { return x % 2 ? Solid(255, 255, 255) : Solid(0, 0, 0); });
    // 768 / 192 = 4, so four source columns, two black and two white, share one result pixel: (0 +
    // 255) / 2 is about 128.
    const TextureHandle t = backend.LoadTexture(bytes, 192);
    ASSERT_EQ(backend.TextureSize(t), (Vec2{108, 192}));
    // The red background makes a sprite that was not drawn fail too, since it would leave red at
    // 255 and green at 0.
    backend.BeginFrame({255, 0, 0, 255});
    backend.DrawSprite(t, {0, 0, 1080, 1920}, {255, 255, 255, 255});
    backend.EndFrame();
    auto shot = TakeShot(backend);
    const Color c = shot->At(50, 100);
    EXPECT_NEAR(c.r, 128, 8);
    EXPECT_NEAR(c.g, 128, 8);
}

TEST(SdlMediaTest, SpritesAreTintedAndFreedSpritesDrawNothing) {
    SdlBackend backend(Offscreen(108, 192));
    const auto bytes = MakePicture(8, 8, false, [](int, int) { return Solid(255, 255, 255); });
    const TextureHandle t = backend.LoadTexture(bytes);
    const TextureHandle gone = backend.LoadTexture(bytes);
    const TextureHandle jpeg = backend.LoadTexture(MakePicture(8, 8, true, [](int, int) { return Solid(255, 255, 255); }));
    backend.FreeTexture(gone);
    EXPECT_EQ(backend.TextureSize(gone), Vec2{});
    // Ten canvas units make one pixel here, so the sprites fill quarters of 54 x 96 pixels, the
    // last one split in two. Each sample below lies well inside one of them.
    backend.BeginFrame({0, 0, 0, 255});
    backend.DrawSprite(t, {0, 0, 540, 960}, {255, 0, 0, 255});
    backend.DrawSprite(gone, {540, 0, 540, 960}, {0, 255, 0, 255});
    backend.DrawSprite(0, {0, 960, 540, 960}, {0, 0, 255, 255});  // no picture: a plain rectangle
    backend.DrawSprite(jpeg, {540, 960, 540, 480}, {255, 255, 255, 128});  // an opaque picture, faded
    backend.DrawSprite(jpeg, {540, 1440, 540, 480}, {255, 255, 255, 255});
    backend.EndFrame();
    auto shot = TakeShot(backend);
    EXPECT_EQ(shot->At(20, 40), (Color{255, 0, 0, 255}));
    EXPECT_EQ(shot->At(80, 40), (Color{0, 0, 0, 255}));
    EXPECT_EQ(shot->At(20, 150), (Color{0, 0, 255, 255}));
    // White at alpha 128 over black gives 255 * 128 / 255 = 128. The JPEG has no alpha of its own,
    // so the fade can come only from the tint.
    EXPECT_NEAR(shot->At(80, 110).r, 128, 3);
    EXPECT_NEAR(shot->At(80, 170).r, 255, 3);
}

TEST(SdlMediaTest, UndecodableBytesGiveNoHandle) {
    SdlBackend backend(Offscreen(54, 96));
    auto png = MakePicture(16, 16, false, [](int, int) { return Solid(1, 2, 3); });
    png.resize(png.size() / 3);  // cut short
    for (const auto& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'}, png})
        EXPECT_EQ(backend.LoadTexture(bytes), 0);
    EXPECT_EQ(backend.LoadClip({}), 0);
    EXPECT_EQ(backend.LoadClip({'n', 'o', 'p', 'e'}), 0);
}

TEST(SdlMediaTest, JpegWhoseHeaderClaimsAHugeSizeIsNotDecoded) {
    // 30000 a side once overflowed the scaler's row offsets; 65500 a side took 24 GB.
    SdlBackend backend(Offscreen(54, 96));
    const auto jpeg = MakePicture(64, 48, true, [](int, int) { return Solid(9, 9, 9); });
    // Starts after the two-byte start marker and looks for a frame header, FF C0 to FF C2. The
    // bound of 9 keeps the size bytes, up to frame + 8, inside the data.
    size_t frame = 2;
    while (frame + 9 < jpeg.size() && !(jpeg[frame] == 0xFF && jpeg[frame + 1] >= 0xC0 && jpeg[frame + 1] <= 0xC2))
        ++frame;
    ASSERT_LT(frame + 9, jpeg.size());
    // Shows that the unchanged header reads correctly, so the refusals below come from the faked
    // sizes.
    ASSERT_EQ(JpegPictureSize(jpeg)->width, 64);
    // 4097 x 16 is only 65552 pixels, so a limit on area alone would not stop it.
    for (const auto& [w, h] : {std::pair{30000, 30000}, std::pair{65500, 65500}, std::pair{4097, 16}}) {
        auto faked = jpeg;
        // JPEG stores height, then width, high byte first: 30000 is 0x7530, written as 75 30.
        faked[frame + 5] = uint8_t(h >> 8), faked[frame + 6] = uint8_t(h), faked[frame + 7] = uint8_t(w >> 8),
        faked[frame + 8] = uint8_t(w);
        EXPECT_EQ(backend.LoadTexture(faked, 1024), 0) << w << " x " << h;
    }
}

TEST(SdlMediaTest, OffscreenRunsSilentButKeepsClipHandles) {
    SdlBackend backend(Offscreen(54, 96));
    EXPECT_FALSE(backend.HasAudioDevice());
    const ClipHandle a = backend.LoadClip(SilentWav(441));
    const ClipHandle b = backend.LoadClip(SilentWav(441));
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_NE(a, b);
    backend.PlayClip(a);
    backend.PlayClip(b, 0.5f);
    // A handle that was never given out must be ignored, as must the second free and the play
    // after it below. These calls pass by returning without a crash.
    backend.PlayClip(12345);
    backend.StopAudio();
    backend.FreeClip(a);
    backend.FreeClip(a);
    backend.PlayClip(a);
    EXPECT_NE(backend.LoadClip(SilentWav(441)), a);  // handles are not reused
}
