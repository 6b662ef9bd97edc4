#pragma once
// Letters as the game counts them. A letter is one Unicode code point, kept as
// a UTF-8 string of that one code point; never a byte. Every part of the game
// that counts, compares or shows the letters of an answer goes through here.

#include <string>
#include <string_view>
#include <vector>

// The code points of UTF-8 text. A malformed byte sequence becomes U+FFFD, one
// code point per bad sequence, so damaged text never throws.
std::u32string Utf8ToCodePoints(std::string_view utf8);

// One code point as UTF-8.
std::string CodePointToUtf8(char32_t codePoint);

// Each code point of the text as its own string, in order, as written (no case
// change, spaces kept).
std::vector<std::string> SplitLetters(std::string_view utf8);

// Full Unicode upper-casing with the root locale: Cyrillic letters and letters
// with diacritics are upper-cased too, and a letter may grow (German ß → SS).
std::string UpperCase(std::string_view utf8);

// Unicode composed form (NFC): a letter typed as a base letter and a combining
// mark ("Е" + U+0308) becomes the one letter it shows ("Ё"). Letters.h leaves
// text as it is otherwise; the level tool composes answers before checking them.
std::string ComposedForm(std::string_view utf8);

// The letters of an answer as the board uses them: upper-cased, every space
// removed, one string per letter. Letter position k of a word is element k.
std::vector<std::string> LettersOfAnswer(std::string_view answer);

// LettersOfAnswer joined back into one string ("ice cream" → "ICECREAM"): the
// form in which the layout generator receives an answer.
std::string BoardFormOfAnswer(std::string_view answer);

// The number of letters of an answer (after upper-casing, without spaces).
int LetterCountOfAnswer(std::string_view answer);
