#pragma once
// UTF-8 helpers: a letter is one Unicode code point, never a byte. Invalid
// sequences decode as U+FFFD one byte at a time, so damaged text never stalls a loop.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Decodes the code point starting at text[pos] and returns the byte length of it
// (at least 1 while pos < size). codePoint receives U+FFFD for a bad sequence.
size_t DecodeUtf8At(std::string_view text, size_t pos, char32_t& codePoint);

// The text split into code points, each as its UTF-8 bytes.
std::vector<std::string_view> SplitCodePoints(std::string_view text);

size_t CodePointCount(std::string_view text);

// Appends the code point's UTF-8 bytes; a surrogate or a value past U+10FFFF,
// which has no UTF-8 form, is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
