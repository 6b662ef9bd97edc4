#pragma once
// Stars: the player earns one for every word they spell themselves. A word
// the word hint fills in earns none, and neither does a crossing word whose
// last open cells that hint filled; a letter hint (or the tutorial's free
// letter) that completes a word leaves it the player's own. A word solved
// once earns nothing when it is checked again. The count is the progress
// record's `scores` and stays inside the 32-bit range.

#include <cstdint>

// What filled the last open cells of a word that has just been checked.
enum class SolvedBy {
    Letters,      // the player's letter buttons or keyboard
    LetterHint,   // a letter opened by the letter hint or given by the tutorial
    WordHint,     // the word hint
};

// The star count after a word was checked right.
int32_t StarsAfterSolving(int32_t stars, bool solvedBefore, SolvedBy how);
