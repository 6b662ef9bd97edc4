#pragma once
// Where a run of text goes, in the numbers the SDL backend's fonts give, so a
// layout measured in the browser matches the native one: a font of
// round(size * scale) pixels, a line as tall as the font's ascender plus
// descender (rounded up), and the line centred on the size-tall box below the
// top-left corner. The font's vertical metrics are read from the TrueType file
// itself (its 'head' and 'hhea' tables), as FreeType reads them.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// Vertical metrics of a font in its own units; the defaults are the bundled Noto Sans.
struct FontLineMetrics {
    int unitsPerEm = 1000;
    int ascender = 1069;
    int descender = -293;  // below the baseline, so negative
};

namespace webtext {

inline uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
inline int Read16(const std::vector<uint8_t>& b, size_t at) { return b[at] << 8 | b[at + 1]; }
inline int ReadSigned16(const std::vector<uint8_t>& b, size_t at) { return int(int16_t(uint16_t(Read16(b, at)))); }

}  // namespace webtext

// The metrics of a TrueType or OpenType font file; the defaults when the bytes
// are not such a font or its numbers make no sense (a damaged file).
inline FontLineMetrics ReadFontLineMetrics(const std::vector<uint8_t>& font) {
    using namespace webtext;
    const FontLineMetrics fallback;
    if (font.size() < 12) return fallback;
    const size_t tables = size_t(Read16(font, 4));
    size_t head = 0, hhea = 0;
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = 12 + 16 * i;
        if (entry + 16 > font.size()) return fallback;
        const size_t offset = Read32(font, entry + 8), length = Read32(font, entry + 12);
        if (offset > font.size() || length > font.size() - offset) continue;
        if (std::memcmp(font.data() + entry, "head", 4) == 0 && length >= 54) head = offset;
        if (std::memcmp(font.data() + entry, "hhea", 4) == 0 && length >= 36) hhea = offset;
    }
    if (head == 0 || hhea == 0) return fallback;
    FontLineMetrics m;
    m.unitsPerEm = Read16(font, head + 18);
    m.ascender = ReadSigned16(font, hhea + 4);
    m.descender = ReadSigned16(font, hhea + 6);
    if (m.unitsPerEm < 16 || m.unitsPerEm > 16384 || m.ascender <= 0 || m.descender > 0 ||
        m.ascender - m.descender > 4 * m.unitsPerEm)
        return fallback;
    return m;
}

// Pixel numbers of one line of text drawn at a size (canvas units) and scale.
struct TextBox {
    int pixelSize = 1;  // the font's size in pixels
    int ascent = 1;     // from the top of the line to its baseline
    int height = 1;     // the line's full height
    int lift = 0;       // how far the line starts above the top of the size-tall box

    // The baseline's pixel row for a box whose top is at pixel row top.
    int Baseline(int top) const { return top - lift + ascent; }
};

inline TextBox PlaceText(float size, float scale, const FontLineMetrics& m = {}) {
    TextBox box;
    const float px = size * scale;
    box.pixelSize = px == px ? std::clamp(int(px + 0.5f), 1, 2048) : 1;
    // Rounded up like FreeType's ceiling of the scaled metrics.
    auto ceilScaled = [&](int units) {
        const int64_t n = int64_t(units) * box.pixelSize;
        return int(n >= 0 ? (n + m.unitsPerEm - 1) / m.unitsPerEm : -((-n) / m.unitsPerEm));
    };
    box.ascent = ceilScaled(m.ascender);
    box.height = std::max(1, ceilScaled(m.ascender - m.descender));
    box.lift = (box.height - box.pixelSize) / 2;
    return box;
}
