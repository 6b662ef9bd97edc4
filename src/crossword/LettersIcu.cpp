// Upper-casing and the composed form of the native build, with ICU's tables.
#include "crossword/Letters.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

// The text is mapped as a whole in UTF-16 and not letter by letter, so the result may be longer
// than the input.
std::string UpperCase(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // The device's own locale must not decide here: under a Turkish one "i" would become "İ" and
    // no longer match an English alphabet.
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
    // One status covers both steps: without a normalizer nothing is called on it, and if either
    // step fails the text is returned as it came, uncomposed.
    if (U_SUCCESS(status))
        composed = nfc->normalize(text, status);
    std::string out;
    (U_SUCCESS(status) ? composed : text).toUTF8String(out);
    return out;
}
