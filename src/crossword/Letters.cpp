#include "crossword/Letters.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

std::u32string Utf8ToCodePoints(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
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

std::string CodePointToUtf8(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = U'\uFFFD';
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::vector<std::string> SplitLetters(std::string_view utf8) {
    std::vector<std::string> letters;
    for (char32_t c : Utf8ToCodePoints(utf8))
        letters.push_back(CodePointToUtf8(c));
    return letters;
}

std::string UpperCase(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    text.toUpper(icu::Locale::getRoot());
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string ComposedForm(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    icu::UnicodeString composed;
    if (U_SUCCESS(status))
        composed = nfc->normalize(text, status);
    std::string out;
    (U_SUCCESS(status) ? composed : text).toUTF8String(out);
    return out;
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
