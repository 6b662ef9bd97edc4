#pragma once
// The alphabets of the five languages: the letters a letter pool draws its
// fillers from, and the letters an answer may use. Each is a UTF-8 string of
// upper-case letters, one code point each.

#include <string_view>

inline constexpr std::string_view ALPHBET_RU = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
inline constexpr std::string_view ALPHBET_UA = "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ";
inline constexpr std::string_view ALPHBET_DE = "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ";
inline constexpr std::string_view ALPHBET_EN = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view ALPHBET_ES = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// True for "en", "ru", "de", "es" and "ua".
bool IsKnownLanguage(std::string_view languageCode);

// The alphabet of a language code; the English one for a code that is none of
// the five (the game never sets another).
std::string_view AlphabetOf(std::string_view languageCode);

// Whether `letter` (one code point, upper case) is in the language's alphabet.
bool IsLetterOfAlphabet(std::string_view letter, std::string_view languageCode);
