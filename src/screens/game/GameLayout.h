#pragma once
// Where the parts of the puzzle scene sit (canvas units), shared by the scene
// and by its tutorial overlay, whose buttons cover the real ones exactly.

#include "ads/HouseAdverts.h"
#include "screens/common/Look.h"

namespace GameLayout {
// The play area stops above the strip where the house banner shows, so the
// banner never covers the letter buttons.
constexpr float BANNER_STRIP = HouseAdverts::BANNER_HEIGHT;
// The picture is this high at most; it gives way, down to a third of that,
// where the board needs the room for cells of CELL_TARGET (or as wide as the
// columns allow); BoardLayout works this out per level and screen.
constexpr float PICTURE_HEIGHT = 440;
constexpr float PICTURE_MIN = 147;     // a third of the full height, rounded up
constexpr float CELL_TARGET = 100;     // about 33 dp on a phone 360 dp wide
constexpr float MAX_CELL = 150;        // a small grid's cells grow no bigger
// Turned sideways (a desktop window, a tablet on its side) the picture stands
// left of the board, at most this share of the play area's width,
// and the strip under the board is at least as wide as a phone's.
constexpr float PICTURE_SHARE = 0.4f;
constexpr float PICTURE_ASPECT = 16.0f / 9;   // the level pictures' usual shape
constexpr float PICTURE_INSET = 8;            // the frame around the picture
constexpr float STRIP_WIDTH = 1080;
constexpr float PICTURE_TOP = 16;      // from the top of the play area
constexpr float BOARD_GAP = 16;        // between the picture and the board
constexpr float BOARD_MARGIN = 12;     // left and right of the board
constexpr float BOARD_BOTTOM = 8;      // between the board and the letter strip
// The strip at the bottom with two rows of seven letter buttons and, above
// them, the clear and hint buttons. Positions are of each button's bottom
// edge. A letter button takes taps on its whole square of LETTER, side by side
// with its neighbours; what shows of it is LETTER_FACE.
constexpr float LETTER = Look::MIN_TOUCH;
constexpr float LETTER_FACE = 132;
constexpr float LETTER_STEP = LETTER;
constexpr float LETTER_ROW_1 = 0;                              // the second row
constexpr float LETTER_ROW_0 = LETTER_ROW_1 + LETTER_STEP;     // the first row
// Between the first letter row and the clear and hint buttons: room for the
// tutorial's arrow over a letter, so it covers neither. It gives way to the
// cells on a board short of height.
constexpr float ARROW_ROOM = 76;
constexpr float TOOL_HEIGHT = 120;
constexpr float TOOL_WIDTH = 420;
constexpr float TOOL_X = 230;
// The tools take taps on MIN_TOUCH, this much above and below what shows.
constexpr float TOOL_REACH = (Look::MIN_TOUCH - TOOL_HEIGHT) / 2;
constexpr float ToolRow(float arrowRoom) { return LETTER_ROW_0 + LETTER + arrowRoom + TOOL_REACH; }
constexpr float StripHeight(float arrowRoom) { return ToolRow(arrowRoom) + TOOL_HEIGHT + TOOL_REACH; }
constexpr float TOOL_ROW = ToolRow(ARROW_ROOM);                // clear and hints, with the whole arrow room
constexpr float CELL_PANEL_HEIGHT = StripHeight(ARROW_ROOM);
constexpr float STRIP_BASE = StripHeight(0);
// The board's rectangle within the play area for a picture of this height.
constexpr float BoardTop(float picture) { return PICTURE_TOP + picture + BOARD_GAP; }
constexpr float BOARD_BOTTOM_EDGE = CELL_PANEL_HEIGHT + BOARD_BOTTOM;
}  // namespace GameLayout
