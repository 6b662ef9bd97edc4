// Letters decodes UTF-8 itself (the browser build has no ICU); damaged text must
// split into the same letters as ICU splits it, so the native and the browser
// game count the letters of a damaged answer alike.
#include "crossword/Letters.h"

#include <gtest/gtest.h>
#include <unicode/utf8.h>

namespace {

std::u32string IcuCodePoints(std::string_view utf8) {
    std::u32string out;
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const int32_t length = static_cast<int32_t>(utf8.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return out;
}

TEST(LettersDecodingTest, DamagedTextSplitsAsIcuSplitsIt) {
    const std::string cases[] = {
        "plain", "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0",        // ёлка
        "\xF0\x9D\x84\x9E",                                  // four bytes
        "\xFF", "A\xFE" "B", "\xC0\xAF", "\xC1\xBF",         // never valid bytes, overlong lead
        "\xD0", "\xD0" "A", "\xE2\x82", "\xE2\x82" "A",      // cut letters
        "\xF0\x9D\x84", "\xF0\x9D\x84" "\xD1\x91",
        "\x80", "\x80\x80\x80",                              // stray continuation bytes
        "\xE0\x80\x80", "\xE0\x9F\xBF",                      // overlong three-byte forms
        "\xED\xA0\x80", "\xED\xBF\xBF",                      // surrogates
        "\xF0\x80\x80\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",  // overlong, above U+10FFFF
        "\xEF\xBF\xBD", "\xF4\x8F\xBF\xBF",                  // U+FFFD itself, the last code point
        std::string("a\0b", 3),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(Utf8ToCodePoints(text), IcuCodePoints(text));
    }
}

}  // namespace
