#pragma once
// Where the parts of the puzzle scene sit (canvas units), shared by the scene
// and by its tutorial overlay, whose buttons cover the real ones exactly.

#include "ads/HouseAdverts.h"

namespace GameLayout {
// The play area stops above the strip where the house banner shows, so the
// banner never covers the letter buttons.
constexpr float BANNER_STRIP = HouseAdverts::BANNER_HEIGHT;
constexpr float PICTURE_HEIGHT = 440;   // leaves the board room for ten rows on a 16:9 screen
// The strip at the bottom with the letter buttons and, above them, the clear
// and hint buttons. Positions are of each button's bottom edge.
constexpr float CELL_PANEL_HEIGHT = 520;
constexpr float LETTER = 136;
constexpr float LETTER_STEP = 148;
constexpr float LETTER_ROW_1 = 40;                             // the second row
constexpr float LETTER_ROW_0 = LETTER_ROW_1 + LETTER_STEP;     // the first row
constexpr float TOOL_ROW = LETTER_ROW_0 + LETTER + 32;         // clear and hints
constexpr float TOOL_HEIGHT = 120;
constexpr float TOOL_WIDTH = 420;
constexpr float TOOL_X = 230;
}  // namespace GameLayout
