// The browser backend's text box: the font's vertical metrics and letter
// advances read from the bundled TrueType files (damaged ones give the defaults
// or no correction, never a read past the bytes), and the line height, ascent,
// placement and widths the SDL backend's fonts give, so layouts measured in the
// browser match the native ones.

#include <gtest/gtest.h>

#include "engine/web/WebFontAdvances.h"
#include "engine/web/WebTextMetrics.h"

#include <algorithm>
#include <cmath>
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

TEST(WebTextMetricsTest, WidthsCorrectedByWholePixelAdvancesComeWithinAPixelOfNative) {
    const FontAdvances regular(Font("NotoSans-Regular.ttf"));
    ASSERT_FALSE(regular.Empty());
    // Latin, Cyrillic with the Ukrainian letters, umlauts and the Spanish ones.
    for (const char32_t letter : {U'A', U'z', U'Ж', U'ґ', U'ї', U'ß', U'ñ', U'¿', U' '})
        EXPECT_GT(regular.Advance(letter), 0) << uint32_t(letter);
    EXPECT_EQ(regular.Advance(U'\u4E00'), 0);  // a letter the font lacks
    // The browser's widths of one line and the SDL backend's for the same font:
    // the plain browser width is off by up to 3 pixels, the corrected one rounded
    // (as the backend gives it) by at most 1.
    struct Case {
        int pixels;
        double browser;
        int native;
    } cases[] = {{32, 572.96, 571}, {33, 590.86, 594}, {34, 608.77, 608}};
    const std::string line = "By tapping Accept, you are confirming";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        EXPECT_NEAR(std::round(c.browser + regular.RoundingCorrection(line, c.pixels)), c.native, 1.0);
    }
    // Broken UTF-8 is skipped, not read past its end.
    EXPECT_EQ(regular.RoundingCorrection("\xD0", 33), 0);
    EXPECT_EQ(regular.RoundingCorrection("\xF0\x9F", 33), 0);
    EXPECT_EQ(FontAdvances().RoundingCorrection(line, 33), 0);
}

TEST(WebTextMetricsTest, CutOrScrambledFontFilesAreReadSafely) {
    const std::vector<uint8_t> font = Font("NotoSans-Bold.ttf");
    ASSERT_FALSE(FontAdvances(font).Empty());
    // Cut at every length up to past the tables the reader uses, then noise over
    // the tables themselves: the sanitizer build sees any read past the bytes.
    const size_t cmap = TableOffset(font, "cmap"), hmtx = TableOffset(font, "hmtx");
    std::vector<size_t> lengths;
    for (size_t n = 0; n < 400; n += 7) lengths.push_back(n);
    for (size_t n = cmap; n < cmap + 4000; n += 97) lengths.push_back(n);
    for (size_t n = hmtx; n < hmtx + 4000; n += 97) lengths.push_back(n);
    for (size_t n : lengths) {
        std::vector<uint8_t> cut(font.begin(), font.begin() + long(std::min(n, font.size())));
        FontAdvances advances(cut);
        EXPECT_GE(advances.RoundingCorrection("Кроссворд", 40), -10.0);
        ReadFontLineMetrics(cut);
    }
    // A table of numbers that claims every code point many times over stops early.
    for (size_t at : {cmap, cmap + 20, cmap + 40, hmtx}) {
        std::vector<uint8_t> noisy = font;
        for (size_t i = at; i < at + 64 && i < noisy.size(); ++i) noisy[i] = uint8_t(i * 151);
        FontAdvances advances(noisy);
        EXPECT_LE(std::abs(advances.RoundingCorrection("crucigrama", 40)), 10.0);
    }
}
