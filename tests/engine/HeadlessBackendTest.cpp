// The headless backend: picture sizes read from PNG and JPEG headers (damaged
// bytes give no texture), a deterministic clock, and sprites freed with their
// last user.

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/Image.h"

namespace {

// Builds just the signature and the IHDR chunk, with no checksum or pixel data, which is enough
// for reading a size.
std::vector<uint8_t> Png(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG numbers are big-endian: 640 is written as 00 00 02 80.
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(static_cast<uint8_t>(v >> s));
    // The last five of the 13 IHDR bytes: bit depth 8, colour type 6 (RGBA), then compression,
    // filter and interlace.
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

// SOI, an APP0 segment, then a baseline frame header.
std::vector<uint8_t> Jpeg(uint16_t w, uint16_t h) {
    // The APP0 length of 4 counts its own two bytes plus 'J' and 'F'. In the frame header the
    // height comes before the width.
    return {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F', 0xFF, 0xC0, 0x00, 0x11, 0x08,
            static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h), static_cast<uint8_t>(w >> 8),
            static_cast<uint8_t>(w), 0x03};
}

TEST(HeadlessBackend, ReadsPictureSizesFromHeadersAndRefusesOtherBytes) {
    EXPECT_EQ(ReadImageSize(Png(640, 480)), (Vec2{640, 480}));
    EXPECT_EQ(ReadImageSize(Jpeg(1024, 768)), (Vec2{1024, 768}));
    std::vector<uint8_t> cut = Jpeg(10, 10);
    // Twelve bytes end right after the frame header's length, so the size itself is missing.
    cut.resize(12);
    EXPECT_EQ(ReadImageSize(cut), (Vec2{0, 0}));
    // A segment length includes its own two bytes, so 0 is impossible; a reader that trusted it
    // could stop making progress.
    std::vector<uint8_t> zeroLength = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00, 0xFF, 0xE0};
    EXPECT_EQ(ReadImageSize(zeroLength), (Vec2{0, 0}));
    EXPECT_EQ(ReadImageSize({'G', 'I', 'F', '8'}), (Vec2{0, 0}));
    HeadlessBackend b;
    EXPECT_EQ(b.LoadTexture({1, 2, 3}), 0);
    // With a limit of 512 both sides shrink by the same factor, 0.256: 2000 becomes 512 and 1000
    // becomes 256.
    EXPECT_EQ(b.TextureSize(b.LoadTexture(Png(2000, 1000), 512)), (Vec2{512, 256}));
}

struct HeadlessEngineTest : EngineFixture {};

TEST_F(HeadlessEngineTest, FramesAreExactlyOneSixtiethAndTexturesGoWithTheirLastSprite) {
    Frames(60);
    EXPECT_NEAR(engine.Time().unscaledTime, 1.0, 1e-9);
    EXPECT_FLOAT_EQ(engine.Time().unscaledDeltaTime, 1.0f / 60);

    Sprite pic = engine.LoadSprite("pic", Png(300, 200));
    EXPECT_EQ(pic.size, (Vec2{300, 200}));
    Node* a = engine.CreateNode("a");
    a->AddComponent<Image>(pic);
    a->Clone();
    EXPECT_THROW(engine.LoadSprite("bad", {0, 1}), std::runtime_error);
    // Drops the test's own handle, so from here only the two Image components keep the texture
    // alive.
    pic = {};
    EXPECT_EQ(backend.LiveTextures(), 1u);
    // Child 0 is the original now; once the step has removed it, child 0 is the clone.
    engine.Root().Child(0)->Destroy();
    engine.Step();
    EXPECT_EQ(backend.LiveTextures(), 1u);  // the clone still shows it
    engine.Root().Child(0)->Destroy();
    engine.Step();
    EXPECT_EQ(backend.LiveTextures(), 0u);
}

}  // namespace
