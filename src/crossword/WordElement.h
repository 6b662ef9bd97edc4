#pragma once
// One input word of the layout generator and its position in the input list,
// which becomes its word number. `letters` caches the word's code points.

#include <cstdint>
#include <string>
#include <vector>

#include "crossword/Letters.h"

struct WordElement {
    std::string word;
    int32_t index = 0;
    std::vector<std::string> letters;

    WordElement(std::string word, int32_t index)
        : word(std::move(word)), index(index), letters(SplitLetters(this->word)) {}
};
