/*
 * Zooms and moves a field of cells inside its board. Pinch and wheel go through ZoomAbout, drags
 * and ShowRect through Pan, and both end in Hold, which limits the offset. The zoom is kept
 * nowhere but in the field's own transform, so Scale reads it from there; a maximum of 1 shuts the
 * gestures off.
 */
#include "ui/BoardZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Mask.h"
#include "engine/Node.h"

namespace {

Vec2 Middle(Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

}  // namespace

void BoardZoom::SetMaxScale(float most) {
    maxScale_ = std::max(1.0f, most);
    // The board clips the field only while it zooms: at the whole field's size
    // a cell's pulse or mark may reach a little past the board's edge.
    if (Mask* mask = GetNode().GetComponent<Mask>())
        mask->enabled = maxScale_ > 1;
    // A lower maximum shrinks a field already zoomed further; Hold then pulls its offset into the
    // smaller range.
    if (field && Scale() > maxScale_)
        field->transform.localScale = {maxScale_, maxScale_};
    Hold();
}

float BoardZoom::Scale() const { return field ? field->transform.localScale.x : 1; }

void BoardZoom::Reset() {
    if (!field)
        return;
    field->transform.localScale = {1, 1};
    field->transform.anchoredPosition = {0, 0};
}

void BoardZoom::ZoomAbout(float scale, Vec2 canvasPoint) {
    // Written as a negation so that a scale that is not a number is refused too.
    if (!field || !(scale > 0))
        return;
    const float from = Scale();
    const float to = std::clamp(scale, 1.0f, maxScale_);
    const Vec2 centre = Middle(GetNode().CanvasRect());
    // The point under the fingers stays where it is: relative to the board's
    // centre (y up) it was offset + local * from and is offset' + local * to.
    const Vec2 at{canvasPoint.x - centre.x, centre.y - canvasPoint.y};
    const Vec2 offset = field->transform.anchoredPosition;
    field->transform.localScale = {to, to};
    // With the point at 100, no offset and a zoom from 1 to 2, the offset becomes 100 - 100 * 2 =
    // -100, and the cell at local 100 still shows at 100. At a limit to equals from and nothing
    // moves.
    field->transform.anchoredPosition = {at.x - (at.x - offset.x) * (to / from), at.y - (at.y - offset.y) * (to / from)};
    Hold();
}

void BoardZoom::Pan(Vec2 canvasDelta) {
    if (!field || maxScale_ <= 1)
        return;
    field->transform.anchoredPosition.x += canvasDelta.x;
    // Canvas y runs down and anchoredPosition y runs up, hence the minus.
    field->transform.anchoredPosition.y -= canvasDelta.y;
    Hold();
}

void BoardZoom::ShowRect(Rect r) {
    if (!field || Scale() <= 1)
        return;
    const Rect board = GetNode().CanvasRect();
    auto shift = [](float lo, float size, float boardLo, float boardSize) {
        if (size > boardSize)
            return boardLo + boardSize / 2 - (lo + size / 2);
        if (lo < boardLo)
            return boardLo - lo;
        // A board from 0 to 500 and a word from 480 to 560 give a shift of -60.
        if (lo + size > boardLo + boardSize)
            return boardLo + boardSize - (lo + size);
        return 0.0f;
    };
    Pan({shift(r.x, r.w, board.x, board.w), shift(r.y, r.h, board.y, board.h)});
}

void BoardZoom::Hold() {
    if (!field)
        return;
    const Vec2 size = GetNode().Size();
    const float s = Scale();
    // A field of the board's size grows by half its extra on each side: 600 wide at scale 1.5 may
    // move 150 either way, and at scale 1 not at all.
    const float bx = std::max(0.0f, size.x * (s - 1) / 2), by = std::max(0.0f, size.y * (s - 1) / 2);
    Vec2& offset = field->transform.anchoredPosition;
    offset = {std::clamp(offset.x, -bx, bx), std::clamp(offset.y, -by, by)};
}

void BoardZoom::Update() {
    if (!field || maxScale_ <= 1)
        return;
    const auto& touches = GetEngine().GetInput().Touches();
    if (touches.size() != 2 || touches[0].phase != TouchPhase::Moved || touches[1].phase != TouchPhase::Moved)
        return;
    const Vec2 a0 = touches[0].position, a1 = touches[1].position;
    // Taking off this frame's movement gives the fingers' earlier places; a spread from 200 to 220
    // zooms by 1.1.
    const Vec2 b0 = a0 - touches[0].deltaPosition, b1 = a1 - touches[1].deltaPosition;
    const Vec2 mid = (a0 + a1) * 0.5f;
    const Rect board = GetNode().CanvasRect();
    const float before = Length(b0 - b1);
    // Fingers almost on one spot would make the ratio explode or divide by zero.
    if (before < 1 || !board.Contains(mid))
        return;
    ZoomAbout(Scale() * Length(a0 - a1) / before, mid);
}

void BoardZoom::OnScroll(Vec2 steps) {
    if (maxScale_ <= 1 || steps.y == 0)
        return;
    // Each notch multiplies, so two give 1.3225 and a negative step zooms out by the same factor.
    ZoomAbout(Scale() * std::pow(WHEEL_STEP, steps.y), GetEngine().GetInput().PointerPosition());
}
