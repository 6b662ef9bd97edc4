// The browser backend's text box: the font's vertical metrics read from the
// bundled TrueType files (damaged ones give the defaults), and the line height,
// ascent and placement the SDL backend's fonts give at each pixel size, so
// layouts measured in the browser match the native ones.

#include <gtest/gtest.h>

#include "engine/web/WebTextMetrics.h"

#include <fstream>
#include <limits>
#include <iterator>
#include <string>

namespace {

std::vector<uint8_t> Font(const char* name) {
    std::ifstream in(std::string(CROSSWORD_SOURCE_DIR) + "/assets/fonts/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Offset of a table in a font file, found the slow way for the test.
size_t TableOffset(const std::vector<uint8_t>& font, const char* tag) {
    const size_t tables = size_t(font[4] << 8 | font[5]);
    for (size_t i = 0; i < tables; ++i) {
        const size_t e = 12 + 16 * i;
        if (std::string(font.begin() + long(e), font.begin() + long(e) + 4) == tag)
            return size_t(font[e + 8]) << 24 | size_t(font[e + 9]) << 16 | size_t(font[e + 10]) << 8 | font[e + 11];
    }
    return 0;
}

void Put16(std::vector<uint8_t>& b, size_t at, int v) {
    b[at] = uint8_t(uint16_t(v) >> 8);
    b[at + 1] = uint8_t(v);
}

bool Same(const FontLineMetrics& a, const FontLineMetrics& b) {
    return a.unitsPerEm == b.unitsPerEm && a.ascender == b.ascender && a.descender == b.descender;
}

}  // namespace

TEST(WebTextMetricsTest, MetricsComeFromTheFontFileAndDamageGivesTheDefaults) {
    for (const char* name : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> font = Font(name);
        ASSERT_GT(font.size(), 1000u);
        EXPECT_TRUE(Same(ReadFontLineMetrics(font), FontLineMetrics{1000, 1069, -293}));
        // Numbers changed in the file are the numbers read: they do come from it.
        std::vector<uint8_t> other = font;
        Put16(other, TableOffset(other, "head") + 18, 2048);
        Put16(other, TableOffset(other, "hhea") + 4, 1900);
        Put16(other, TableOffset(other, "hhea") + 6, -500);
        EXPECT_TRUE(Same(ReadFontLineMetrics(other), FontLineMetrics{2048, 1900, -500}));
    }
    const std::vector<uint8_t> font = Font("NotoSans-Regular.ttf");
    auto damaged = [&](auto change) {
        std::vector<uint8_t> b = font;
        change(b);
        return ReadFontLineMetrics(b);
    };
    const FontLineMetrics defaults;
    EXPECT_TRUE(Same(ReadFontLineMetrics({}), defaults));
    EXPECT_TRUE(Same(damaged([](auto& b) { b.resize(200); }), defaults));           // the tables are cut off
    EXPECT_TRUE(Same(damaged([](auto& b) { b.assign(b.size(), 0xFF); }), defaults));  // noise
    EXPECT_TRUE(Same(damaged([&](auto& b) { Put16(b, TableOffset(font, "head") + 18, 0); }), defaults));
    EXPECT_TRUE(Same(damaged([&](auto& b) { Put16(b, TableOffset(font, "hhea") + 4, -5); }), defaults));
    EXPECT_TRUE(Same(damaged([](auto& b) { Put16(b, 4, 60000); }), defaults));  // more tables than bytes
}

TEST(WebTextMetricsTest, LineBoxesMatchTheNativeFontsAtEachPixelSize) {
    // Height and ascent as SDL_ttf reports them for Noto Sans at these pixel sizes.
    struct Case {
        int pixels, height, ascent;
    } cases[] = {{20, 28, 22}, {37, 51, 40}, {50, 69, 54}, {73, 100, 79}, {100, 137, 107}, {1, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        // Canvas size 60 at whatever scale makes this pixel size.
        const TextBox box = PlaceText(60, c.pixels / 60.0f);
        EXPECT_EQ(box.pixelSize, c.pixels);
        EXPECT_EQ(box.height, c.height);
        EXPECT_EQ(box.ascent, c.ascent);
        EXPECT_EQ(box.lift, (c.height - c.pixels) / 2);
        EXPECT_EQ(box.Baseline(300), 300 - box.lift + c.ascent);
    }
    EXPECT_EQ(PlaceText(27.7f, 0.7222f).pixelSize, 20);  // rounded to a whole pixel
    EXPECT_EQ(PlaceText(0, 1).pixelSize, 1);              // never a font of no size
    EXPECT_EQ(PlaceText(1e9f, 1).pixelSize, 2048);
    EXPECT_EQ(PlaceText(std::numeric_limits<float>::quiet_NaN(), 1).pixelSize, 1);
}
