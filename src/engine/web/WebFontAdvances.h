#pragma once
// How wide the native fonts make a line. FreeType, which the SDL backend draws
// with, rounds every glyph's advance to a whole pixel; the browser adds the exact
// advances. Over a line the two drift apart by a few pixels, enough to wrap a
// paragraph differently. So the browser's width (with its kerning and
// ligatures) is corrected by the rounding of each letter's advance, read from
// the font file's 'cmap' and 'hmtx' tables: the result is within a pixel of the
// native width, and a label wraps where it wraps natively.

#include "engine/web/WebTextMetrics.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

class FontAdvances {
public:
    FontAdvances() = default;
    // Reads the advances of a TrueType or OpenType file; none (no correction)
    // when the bytes are not such a font or its tables are damaged.
    explicit FontAdvances(const std::vector<uint8_t>& font) { Read(font); }

    // More letters than any real font maps: a damaged table stops being read here.
    static constexpr size_t MAX_LETTERS = 200000;

    bool Empty() const { return advances_.empty(); }
    size_t Letters() const { return advances_.size(); }

    // The advance of a code point in font units; 0 for one the font lacks.
    int Advance(char32_t codePoint) const {
        auto it = advances_.find(codePoint);
        return it == advances_.end() ? 0 : it->second;
    }

    // Whole-pixel advances minus exact ones over the letters of a UTF-8 line, at a
    // font of pixelSize pixels. Bytes that are not UTF-8 count for nothing.
    double RoundingCorrection(std::string_view utf8, int pixelSize) const {
        if (advances_.empty()) return 0;
        double correction = 0;
        const double k = double(pixelSize) / unitsPerEm_;
        for (size_t i = 0; i < utf8.size();) {
            const unsigned char c = static_cast<unsigned char>(utf8[i]);
            const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
            char32_t cp = n == 1 ? c : c & (0x7F >> n);
            bool whole = i + n <= utf8.size();
            for (size_t j = 1; whole && j < n; ++j) {
                const unsigned char cc = static_cast<unsigned char>(utf8[i + j]);
                whole = (cc & 0xC0) == 0x80;
                cp = (cp << 6) | (cc & 0x3F);
            }
            i += whole ? n : 1;
            if (!whole) continue;
            const double exact = Advance(cp) * k;
            correction += std::floor(exact + 0.5) - exact;
        }
        return correction;
    }

private:
    void Read(const std::vector<uint8_t>& font) {
        using namespace webtext;
        if (font.size() < 12) return;
        const size_t tables = size_t(Read16(font, 4));
        size_t cmap = 0, hmtx = 0, hmtxLength = 0;
        for (size_t i = 0; i < tables; ++i) {
            const size_t entry = 12 + 16 * i;
            if (entry + 16 > font.size()) return;
            const size_t offset = Read32(font, entry + 8), length = Read32(font, entry + 12);
            if (offset > font.size() || length > font.size() - offset) continue;
            if (std::string_view(reinterpret_cast<const char*>(font.data() + entry), 4) == "cmap") cmap = offset;
            if (std::string_view(reinterpret_cast<const char*>(font.data() + entry), 4) == "hmtx") {
                hmtx = offset;
                hmtxLength = length;
            }
        }
        const FontLineMetrics metrics = ReadFontLineMetrics(font);
        const size_t hhea = TableOffset(font, "hhea");
        if (cmap == 0 || hmtx == 0 || hhea == 0 || hhea + 36 > font.size()) return;
        unitsPerEm_ = metrics.unitsPerEm;
        const size_t longMetrics = size_t(Read16(font, hhea + 34));
        if (longMetrics == 0 || longMetrics * 4 > hmtxLength) return;
        auto advance = [&](size_t glyph) { return Read16(font, hmtx + 4 * std::min(glyph, longMetrics - 1)); };
        const size_t sub = Subtable(font, cmap);
        if (sub == 0) return;
        if (Read16(font, sub) == 12) ReadGroups(font, sub, advance);
        else ReadSegments(font, sub, advance);
    }

    static size_t TableOffset(const std::vector<uint8_t>& font, std::string_view tag) {
        using namespace webtext;
        const size_t tables = size_t(Read16(font, 4));
        for (size_t i = 0; i < tables && 12 + 16 * i + 16 <= font.size(); ++i)
            if (std::string_view(reinterpret_cast<const char*>(font.data() + 12 + 16 * i), 4) == tag)
                return Read32(font, 12 + 16 * i + 8);
        return 0;
    }

    // The Unicode subtable: format 12 (all planes) when there is one, else format 4.
    static size_t Subtable(const std::vector<uint8_t>& font, size_t cmap) {
        using namespace webtext;
        if (cmap + 4 > font.size()) return 0;
        const size_t count = size_t(Read16(font, cmap + 2));
        size_t best = 0;
        for (size_t i = 0; i < count && cmap + 12 + 8 * i <= font.size(); ++i) {
            const int platform = Read16(font, cmap + 4 + 8 * i);
            const size_t at = cmap + Read32(font, cmap + 8 + 8 * i);
            if (platform != 0 && platform != 3) continue;
            if (at + 8 > font.size()) continue;
            const int format = Read16(font, at);
            if (format == 12) return at;
            if (format == 4 && best == 0) best = at;
        }
        return best;
    }

    template <typename Advance>
    void ReadGroups(const std::vector<uint8_t>& font, size_t sub, Advance advance) {
        using namespace webtext;
        if (sub + 16 > font.size()) return;
        const size_t groups = Read32(font, sub + 12);
        if (groups > (font.size() - sub - 16) / 12) return;
        for (size_t g = 0; g < groups; ++g) {
            const size_t at = sub + 16 + 12 * g;
            const uint32_t first = Read32(font, at), last = Read32(font, at + 4), glyph = Read32(font, at + 8);
            if (last < first || last > 0x10FFFF || last - first >= MAX_LETTERS - advances_.size()) return Drop();
            for (uint32_t cp = first; cp <= last; ++cp) advances_[cp] = advance(glyph + (cp - first));
        }
    }

    template <typename Advance>
    void ReadSegments(const std::vector<uint8_t>& font, size_t sub, Advance advance) {
        using namespace webtext;
        const size_t segments = size_t(Read16(font, sub + 6)) / 2;
        const size_t ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments;
        const size_t offsets = deltas + 2 * segments;
        if (segments == 0 || offsets + 2 * segments > font.size()) return;
        size_t visited = 0;
        for (size_t s = 0; s < segments; ++s) {
            const uint32_t last = uint32_t(Read16(font, ends + 2 * s)), first = uint32_t(Read16(font, starts + 2 * s));
            const int delta = ReadSigned16(font, deltas + 2 * s);
            const size_t rangeOffset = size_t(Read16(font, offsets + 2 * s));
            if (last >= first && last - first >= MAX_LETTERS - std::min(MAX_LETTERS, visited)) return Drop();
            if (last >= first) visited += last - first + 1;
            for (uint32_t cp = first; cp <= last && cp != 0xFFFF; ++cp) {
                size_t glyph = 0;
                if (rangeOffset == 0) {
                    glyph = (cp + uint32_t(delta)) & 0xFFFF;
                } else {
                    const size_t at = offsets + 2 * s + rangeOffset + 2 * (cp - first);
                    if (at + 2 > font.size()) break;
                    const size_t g = size_t(Read16(font, at));
                    glyph = g == 0 ? 0 : (g + uint32_t(delta)) & 0xFFFF;
                }
                if (glyph != 0) advances_[cp] = advance(glyph);
            }
        }
    }

    void Drop() { advances_.clear(); }

    std::unordered_map<char32_t, int> advances_;
    int unitsPerEm_ = 1000;
};
