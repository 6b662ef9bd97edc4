#include "crossword/Letters.h"

#include <cstdint>

#include "engine/Utf8.h"

// Upper-casing and the composed form need Unicode tables: LettersIcu.cpp takes
// them from ICU, web/LettersWeb.cpp from the browser.

namespace {

constexpr char32_t REPLACEMENT = U'\uFFFD';

// The code point at bytes[i], moving i past it. A bad sequence is replaced as
// one letter: its lead byte and the continuation bytes that could still belong
// to it (the "maximal subpart" rule, which ICU follows too), so "\xE2\x82" is
// one replacement letter and "\xFF" another.
char32_t NextCodePoint(const uint8_t* bytes, size_t length, size_t& i) {
    const uint8_t lead = bytes[i++];
    if (lead < 0x80)
        return lead;
    int following = 0;
    char32_t c = 0;
    uint8_t low = 0x80, high = 0xBF;  // the range of the next byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        following = 2;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;   // no overlong forms
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        following = 3;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;  // nothing above U+10FFFF
    } else {
        return REPLACEMENT;
    }
    for (int k = 0; k < following; ++k) {
        if (i >= length || bytes[i] < low || bytes[i] > high)
            return REPLACEMENT;
        c = (c << 6) | (bytes[i] & 0x3F);
        ++i;
        low = 0x80;
        high = 0xBF;
    }
    return c;
}

}  // namespace

std::u32string Utf8ToCodePoints(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    size_t i = 0;
    while (i < utf8.size())
        out.push_back(NextCodePoint(bytes, utf8.size(), i));
    return out;
}

std::string CodePointToUtf8(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

std::vector<std::string> SplitLetters(std::string_view utf8) {
    std::vector<std::string> letters;
    for (char32_t c : Utf8ToCodePoints(utf8))
        letters.push_back(CodePointToUtf8(c));
    return letters;
}

std::vector<std::string> LettersOfAnswer(std::string_view answer) {
    std::vector<std::string> letters;
    for (char32_t c : Utf8ToCodePoints(UpperCase(answer)))
        if (c != U' ')
            letters.push_back(CodePointToUtf8(c));
    return letters;
}

std::string BoardFormOfAnswer(std::string_view answer) {
    std::string out;
    for (const std::string& letter : LettersOfAnswer(answer))
        out += letter;
    return out;
}

int LetterCountOfAnswer(std::string_view answer) {
    return static_cast<int>(LettersOfAnswer(answer).size());
}
