#pragma once
// Where the picture, the board and the letter strip of the puzzle screen go on
// a screen of a given size, and how far apart the cells are. LayOutBoard is a
// plain function of the canvas, its safe area, the top bar and the grid's
// extent, so every size can be checked without a scene; ApplyBoardLayout puts
// the scene's nodes (and the tutorial's copies of them) where it says.
//
// Rectangles are in canvas units with y growing downwards: the play area's in
// canvas coordinates, the others relative to the play area's top-left corner.

#include <vector>

#include "engine/Backend.h"
#include "screens/game/GameLayout.h"

class CrossWordCell;
struct Grid;
struct GameView;

// The rows and columns of the grid that hold letters.
struct GridExtent {
    int r0 = 0, r1 = -1, c0 = 0, c1 = -1;
    bool Empty() const { return r1 < r0 || c1 < c0; }
    int Rows() const { return Empty() ? 0 : r1 - r0 + 1; }
    int Cols() const { return Empty() ? 0 : c1 - c0 + 1; }
};
GridExtent ExtentOf(const Grid& grid);

struct BoardScreen {
    Vec2 canvas;               // the canvas's size
    Rect insets;               // safe-area insets in canvas units: left (x), top (y), right (w), bottom (h)
    float topBarBottom = 0;    // canvas y where the top bar (with a row hanging below a cut-out) ends
    int rows = 0, cols = 0;    // the grid's extent
};

struct BoardLayout {
    Rect play;                 // the play area, in canvas coordinates
    Rect picture;              // the picture's frame
    Rect board;                // the rectangle the cells are centred in
    Rect strip;                // the letter buttons with clear and hints, or the prompt while no word is chosen
    float pitch = 0;           // from one cell's centre to its neighbour's
    float arrowRoom = 0;       // in the strip between the letters and the tools (GameLayout::ToolRow)
    float closeUp = 0;         // the side of the enlarged picture's square, centred on the canvas
    bool landscape = false;    // the picture beside the board rather than above it
    bool zoomable = false;     // the cells are closer than a finger hits surely: the board zooms
};

BoardLayout LayOutBoard(const BoardScreen& screen);

// Places the play areas, the picture, the board, the strips and the 140 cells
// (centred on the extent's middle, at the layout's pitch).
void ApplyBoardLayout(GameView& view, const BoardLayout& layout, const GridExtent& extent);

// On a zoomed board, moves the field the least that shows these cells (the
// selected word) whole, or centres them when they are more than it shows.
void ShowOnBoard(GameView& view, const std::vector<CrossWordCell*>& cells);
