#pragma once
// Zooming and moving the board of a grid too wide for comfortable cells. The
// component sits on the board's node, whose rectangle clips the field of cells
// (its child `field`); the field is scaled about the point between two
// spreading or closing fingers, or about the pointer by the mouse wheel, and a
// drag moves it, always covering the board's rectangle. A drag longer than
// the pointer's threshold is no tap, so moving the board never selects a word.
// While the board does not zoom (maxScale 1) it ignores every gesture.

#include <vector>

#include "engine/Component.h"

class Node;

class BoardZoom : public Behaviour {
public:
    static constexpr float WHEEL_STEP = 1.15f;   // the zoom of one wheel notch

    Node* field = nullptr;

    // How far the field may be zoomed: 1 turns zooming off and shows the whole field.
    void SetMaxScale(float most);
    float MaxScale() const { return maxScale_; }
    float Scale() const;
    // Back to the whole field.
    void Reset();
    // Zooms to `scale` about a canvas point (y down), held within 1 and the maximum.
    void ZoomAbout(float scale, Vec2 canvasPoint);
    // Moves the field by a canvas distance (y down), as far as it still covers the board.
    void Pan(Vec2 canvasDelta);
    // Moves the field the least that brings the canvas rectangle (a word's cells)
    // into the board's rectangle, or centres it there when it is larger.
    void ShowRect(Rect canvasRect);

    void Update() override;
    bool HandlesDrag() const override { return maxScale_ > 1; }
    void OnBeginDrag(const PointerEvent& e) override { Pan(e.delta); }
    void OnDrag(const PointerEvent& e) override { Pan(e.delta); }
    void OnScroll(Vec2 steps) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoardZoom>(*this); }
    void RemapReferences(const std::function<Node*(Node*)>& copyOf) override { field = copyOf(field); }

private:
    void Hold();   // the field's offset kept so that it covers the board
    float maxScale_ = 1;
};
