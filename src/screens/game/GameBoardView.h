#pragma once
// Drawing the puzzle from its play state: the cells (letter, lock, the cursor,
// the selected word, a wrong answer, the separator marks) and the 14 letter
// buttons (letter, face, text colour, put away or not). Drawing only writes
// widgets; the game reads nothing back from them.

#include <cstdint>

#include "engine/Backend.h"

class PuzzleState;
struct GameView;

struct BoardColours {
    Color open;       // the letter of a cell not in the selected word
    Color light;      // on the locked, cursor and selected faces
    Color button;     // a letter button's letter
    Color tutorial;   // an answer letter on the first levels
    Color guessed;    // a letter the word hint put in
};

// `separatorsWord` is the word whose separator marks show (between the parts
// of an answer of several words).
void DrawCells(const PuzzleState& puzzle, GameView& view, int32_t separatorsWord, const BoardColours& colours);
// `atOnce`: buttons put away or brought back take their new state without
// the shrinking or growing tween.
void DrawLetterButtons(const PuzzleState& puzzle, GameView& view, const BoardColours& colours, bool atOnce = false);
