#include "screens/game/BoardLayout.h"

#include <algorithm>
#include <initializer_list>

#include "crossword/Grid.h"
#include "engine/Node.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "screens/common/Look.h"
#include "screens/game/GameView.h"
#include "screens/game/TutorialManager.h"
#include "ui/BoardZoom.h"
#include "ui/CrossWordCell.h"

namespace {

using namespace GameLayout;

constexpr int COLS = Grid::LEVEL_COLS;
constexpr float MAX_ZOOM = 3;
constexpr float TOAST_WIDTH = 800, TOAST_HEIGHT = 300;

// The play area: inside the safe area, below the top bar, above the banner strip.
Rect PlayArea(const BoardScreen& s) {
    const float top = std::max(s.topBarBottom, s.insets.y);
    const float bottom = s.canvas.y - s.insets.h - BANNER_STRIP;
    const float w = s.canvas.x - s.insets.x - s.insets.w;
    return {s.insets.x, top, std::max(0.0f, w), std::max(0.0f, bottom - top)};
}

float Pitch(Rect board, float rows, float cols) { return std::max(0.0f, std::min({board.w / cols, board.h / rows, MAX_CELL})); }

// Upright: the picture on top, the board under it, the strip at the bottom.
// The picture keeps a third of its height; above that the cells come first,
// up to a pitch a finger hits surely, then the tutorial's arrow room in the
// strip, then the picture up to its full height, then the cells up to their
// largest.
void Upright(BoardLayout& out, float rows, float cols) {
    const Rect& play = out.play;
    const float boardWidth = std::max(0.0f, play.w - 2 * BOARD_MARGIN);
    const float wanted = std::min({CELL_TARGET, boardWidth / cols, MAX_CELL});
    const float room = std::max(0.0f, play.h - PICTURE_TOP - BOARD_GAP - BOARD_BOTTOM - STRIP_BASE);
    float left = std::max(0.0f, room - PICTURE_MIN - rows * wanted);
    out.arrowRoom = std::min(left, ARROW_ROOM);
    left -= out.arrowRoom;
    const float picture = std::min(room, PICTURE_MIN + std::min(left, PICTURE_HEIGHT - PICTURE_MIN));
    const float strip = StripHeight(out.arrowRoom);
    out.picture = {Look::MARGIN, PICTURE_TOP, std::max(0.0f, play.w - 2 * Look::MARGIN), picture};
    out.board = {BOARD_MARGIN, BoardTop(picture), boardWidth, std::max(0.0f, room - out.arrowRoom - picture)};
    out.strip = {0, std::max(0.0f, play.h - strip), play.w, std::min(strip, play.h)};
}

// Sideways: the picture a square on the left, centred in the height; right of
// it the board with the strip under it. Returns false where the screen is too
// narrow for that, so the upright layout is used.
bool Sideways(BoardLayout& out, float rows, float cols) {
    const Rect& play = out.play;
    if (play.w < play.h)
        return false;
    const float side = std::min(play.w * PICTURE_SHARE, play.w - 2 * Look::MARGIN - STRIP_WIDTH - BOARD_MARGIN);
    if (side < PICTURE_HEIGHT)
        return false;
    // As high as a picture of the usual shape that wide, in its frame.
    const float high = std::min(play.h - 2 * PICTURE_TOP, side / PICTURE_ASPECT + 2 * PICTURE_INSET);
    out.picture = {Look::MARGIN, (play.h - high) / 2, side, high};
    const float left = Look::MARGIN + side + Look::MARGIN;
    const float width = play.w - left - BOARD_MARGIN;
    const float room = std::max(0.0f, play.h - PICTURE_TOP - BOARD_BOTTOM - STRIP_BASE);
    const float wanted = std::min({CELL_TARGET, width / cols, MAX_CELL});
    out.arrowRoom = std::clamp(room - rows * wanted, 0.0f, ARROW_ROOM);
    const float strip = StripHeight(out.arrowRoom);
    out.board = {left, PICTURE_TOP, width, room - out.arrowRoom};
    out.strip = {left + (width - STRIP_WIDTH) / 2, play.h - strip, STRIP_WIDTH, strip};
    return true;
}

// A node anchored at its parent's top-left corner, covering r (y downwards).
void PlaceAt(Node* node, Rect r) {
    if (!node)
        return;
    RectTransform& t = node->transform;
    t.anchorMin = {0, 1};
    t.anchorMax = {0, 1};
    t.pivot = {0, 1};
    t.anchoredPosition = {r.x, -r.y};
    t.sizeDelta = {r.w, r.h};
}

// The clear and hint buttons (and the tutorial's copies and arrows beside
// them) stand above the letters, the arrow room between.
void PlaceTools(Node* strip, std::initializer_list<const char*> names, float arrowRoom) {
    if (!strip)
        return;
    for (const char* name : names)
        if (Node* tool = strip->FindChild(name))
            tool->transform.anchoredPosition.y = ToolRow(arrowRoom);
}

void PlaceCells(GameView& view, const BoardLayout& layout, const GridExtent& extent) {
    const float side = layout.pitch;
    const float gap = std::max(3.0f, side * 0.06f);
    const float midR = static_cast<float>(extent.r0 + extent.r1) / 2, midC = static_cast<float>(extent.c0 + extent.c1) / 2;
    for (int r = 0; r < Grid::LEVEL_ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            const size_t k = static_cast<size_t>(r * COLS + c);
            CrossWordCell* v = k < view.crosswordCells.size() ? view.crosswordCells[k] : nullptr;
            if (!v)
                continue;
            const Vec2 at{(static_cast<float>(c) - midC) * side, -(static_cast<float>(r) - midR) * side};
            v->GetNode().transform.Place({0.5f, 0.5f}, at, {side - gap, side - gap});
            // Taps land on the whole pitch, the gap to the neighbours included.
            if (Node* hit = v->GetNode().FindChild("hitArea"))
                hit->transform.Stretch(-gap / 2, -gap / 2, -gap / 2, -gap / 2);
            if (v->text)
                v->text->fontSize = side * 0.62f;
            if (k < view.commas.size() && view.commas[k]) {
                // The mark sits on the cell's bottom-right corner: after the cell
                // for an across word, below it for a down word.
                const float mark = std::max(14.0f, side * 0.24f);
                view.commas[k]->transform.Place({0.5f, 0.5f}, {at.x + side / 2 - gap / 2, at.y - side / 2 + gap / 2},
                                                {mark, mark});
                view.commas[k]->SetActive(false);
            }
        }
}

}  // namespace

GridExtent ExtentOf(const Grid& grid) {
    GridExtent e{grid.RowCount(), -1, COLS, -1};
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < COLS; ++c)
            if (grid.CellAt(r, c)) {
                e.r0 = std::min(e.r0, r);
                e.r1 = std::max(e.r1, r);
                e.c0 = std::min(e.c0, c);
                e.c1 = std::max(e.c1, c);
            }
    return e;
}

BoardLayout LayOutBoard(const BoardScreen& screen) {
    BoardLayout out;
    out.play = PlayArea(screen);
    // A grid without letters lays out like one cell.
    const float rows = static_cast<float>(std::max(1, screen.rows));
    const float cols = static_cast<float>(std::max(1, screen.cols));
    out.landscape = Sideways(out, rows, cols);
    if (!out.landscape)
        Upright(out, rows, cols);
    out.pitch = Pitch(out.board, rows, cols);
    out.zoomable = out.pitch + 0.5f < CELL_TARGET;
    // The enlarged picture: a square as wide as a phone held upright, as high
    // as a screen turned sideways leaves between the bars.
    out.closeUp = std::max(0.0f, std::min(screen.canvas.x, screen.canvas.y - 2 * Look::TOP_BAR_HEIGHT));
    return out;
}

void ApplyBoardLayout(GameView& view, const BoardLayout& layout, const GridExtent& extent) {
    TutorialManager* tutorial = view.tutorialManager;
    Node* tutorialArea = tutorial ? tutorial->tutorialGameElements : nullptr;
    for (Node* area : {view.gameElements, tutorialArea})
        PlaceAt(area, layout.play);
    if (view.image)
        PlaceAt(view.image->GetNode().Parent(), layout.picture);
    PlaceAt(view.board, layout.board);
    // The "Correct!" toast stands over the top of the picture, never on the
    // board: above it on a phone held upright, beside it on a screen turned.
    if (Node* toast = view.finishPanel ? view.finishPanel->FindChild("Card") : nullptr) {
        const Rect& p = layout.picture;
        const float w = std::min(TOAST_WIDTH, p.w), h = std::min(TOAST_HEIGHT, p.h);
        PlaceAt(toast, {layout.play.x + p.x + (p.w - w) / 2, layout.play.y + p.y, w, h});
    }
    if (tutorial)
        PlaceAt(tutorial->cells, layout.board);
    PlaceAt(view.cellPanel, layout.strip);
    PlaceAt(view.clickPanel, layout.strip);
    Node* tutorialStrip = tutorialArea ? tutorialArea->FindChild("tutorialControls") : nullptr;
    PlaceAt(tutorialStrip, layout.strip);
    PlaceTools(view.cellPanel, {"clearButton", "hintButton"}, layout.arrowRoom);
    PlaceTools(tutorialStrip,
               {"tutorialClearButton", "tutorialHintButton", "tutorialClearButtonArrow", "tutorialHintButtonArrow"},
               layout.arrowRoom);
    if (view.closeCanvas) {
        view.closeCanvas->transform.sizeDelta = {layout.closeUp, layout.closeUp};
        if (view.scaleCanvas && !(view.scaleImageView && view.scaleImageView->ActiveSelf()))
            view.scaleCanvas->transform.sizeDelta = view.closeCanvas->transform.sizeDelta;
    }
    if (view.boardZoom) {
        // A new layout shows the whole field again; a board of cells closer
        // than a finger hits surely zooms until they are twice that far apart.
        view.boardZoom->Reset();
        view.boardZoom->SetMaxScale(layout.zoomable && layout.pitch > 0 ? std::min(MAX_ZOOM, 2 * CELL_TARGET / layout.pitch) : 1);
    }
    if (!extent.Empty())
        PlaceCells(view, layout, extent);
}

void ShowOnBoard(GameView& view, const std::vector<CrossWordCell*>& cells) {
    if (!view.boardZoom || view.boardZoom->Scale() <= 1)
        return;
    Rect all;
    bool any = false;
    for (CrossWordCell* v : cells) {
        if (!v)
            continue;
        const Rect r = v->GetNode().CanvasRect();
        if (!any) {
            all = r;
            any = true;
            continue;
        }
        const float x1 = std::max(all.x + all.w, r.x + r.w), y1 = std::max(all.y + all.h, r.y + r.h);
        all.x = std::min(all.x, r.x);
        all.y = std::min(all.y, r.y);
        all.w = x1 - all.x;
        all.h = y1 - all.y;
    }
    if (any)
        view.boardZoom->ShowRect(all);
}
