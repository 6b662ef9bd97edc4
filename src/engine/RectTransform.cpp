/*
 * Converts between corner offsets and the stored pivot position and size, so that moving one
 * corner leaves the opposite one in place.
 */
#include "engine/RectTransform.h"

#include "engine/Geometry.h"

Vec2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vec2 RectTransform::OffsetMax() const {
    return anchoredPosition + sizeDelta * Vec2{1 - pivot.x, 1 - pivot.y};
}

// With pivot 0.5, position 0 and size 100 the corners are -50 and 50. Setting the lower one to -30
// gives size 80 and position 10, so the upper one stays at 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * Vec2{1 - pivot.x, 1 - pivot.y};
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {};
    SetOffsetMin({left, bottom});
    // Negative because these margins run inwards from the parent's top-right corner.
    SetOffsetMax({-right, -top});
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}
