#pragma once
// A node's rectangle relative to its parent, measured like a UI toolkit's rect
// transform with y up: anchors (0..1 of the parent's rectangle, (0,0) its
// bottom-left corner), the pivot (0..1 of the node's own rectangle), the pivot's
// offset from the anchors (anchoredPosition), the size beyond the anchors'
// span (sizeDelta), and a scale. offsetMin/offsetMax are the bottom-left and
// top-right corners relative to their anchors, derived from the fields above.

#include "engine/Backend.h"

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};

    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Fills the parent, inset by the given margins (canvas units).
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Anchors and pivot at one point of the parent (0..1, y up), then a fixed size
    // and a position relative to that point.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
};
