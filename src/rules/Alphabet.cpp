#include "rules/Alphabet.h"

#include "crossword/Letters.h"

bool IsKnownLanguage(std::string_view code) {
    return code == "en" || code == "ru" || code == "de" || code == "es" || code == "ua";
}

std::string_view AlphabetOf(std::string_view code) {
    if (code == "ru")
        return ALPHBET_RU;
    if (code == "ua")
        return ALPHBET_UA;
    if (code == "de")
        return ALPHBET_DE;
    if (code == "es")
        return ALPHBET_ES;
    return ALPHBET_EN;
}

bool IsLetterOfAlphabet(std::string_view letter, std::string_view code) {
    // UTF-8 never matches in the middle of a letter, so finding one whole code
    // point in the alphabet finds that letter.
    return Utf8ToCodePoints(letter).size() == 1 && AlphabetOf(code).find(letter) != std::string_view::npos;
}
