/*
 * Zooms a picture by scaling a pivot node above it, and moves it by setting the picture's own
 * world position. Start builds the pivot that the other methods use. Each frame Update sends two
 * touches to the pinch step, handles a one-finger drag or double tap itself, and leaves frames
 * without touches to the mouse code. Zoom steps meet in ScaleAbout and drags in Clamp.
 */
#include "ui/PinchZoom.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"

Vec2 PinchZoom::prevPos{};

namespace {

// Canvas points are y down; world points y up, origin at the canvas centre.
Vec2 CanvasDeltaToWorld(Vec2 d) { return {d.x, -d.y}; }

}  // namespace

void PinchZoom::Start() {
    Node& picture = GetNode();
    Node* parent = picture.Parent();
    parentObject = parent->AddChild("ParentObject");
    parentObject->transform.Stretch();   // the picture keeps its size inside the pivot
    const Vec2 p = picture.WorldPosition();
    // The pivot starts at the mirror image of the picture's place: a picture at (30, -20) gives a
    // pivot at (-30, 20).
    parentObject->SetWorldPosition({-p.x, -p.y});
    picture.SetParent(parentObject, true);
    const Vec2 canvas = GetEngine().CanvasSize();
    // The canvas's far corner in world units is half its size from the centre: a 1000 by 2000
    // canvas gives 500 and 1000 once the signs are dropped.
    ScreenSize = GetEngine().CanvasToWorld(canvas);
    ScreenSize = {std::abs(ScreenSize.x), std::abs(ScreenSize.y)};
    originalPos = picture.WorldPosition();
    isMousePressed = false;
}

// The pivot goes first, because changing it afterwards would carry the picture, its child, away
// from the restored position.
void PinchZoom::Reset() {
    parentObject->transform.localScale = {1, 1};
    parentObject->SetWorldPosition({-originalPos.x, -originalPos.y});
    GetNode().SetWorldPosition(originalPos);
}

// With a half-width of 500, scale 1.5 lets x run from -250 to 250, and scale 1 holds it at 0.
Vec2 PinchZoom::Clamp(Vec2 q, Vec2 s) const {
    const float bx = ScreenSize.x * (s.x - 1), by = ScreenSize.y * (s.y - 1);
    if (q.x > bx)
        q.x = bx;
    if (q.x < -bx)
        q.x = -bx;
    if (q.y > by)
        q.y = by;
    if (q.y < -by)
        q.y = -by;
    return q;
}

void PinchZoom::ScaleAbout(Vec2 s, Vec2 f) {
    if (!(f == prevPos)) {
        const Vec2 old = parentObject->WorldPosition();
        parentObject->SetWorldPosition(f);
        const Vec2 diff = parentObject->WorldPosition() - old;
        const Vec2 k = parentObject->transform.localScale;
        const Vec2 local = GetNode().LocalPosition();
        // Cancels the pivot's move, in the pivot's own units: at scale 2 a pivot moved by 100
        // takes 50 off the local x. This needs the old scale, so the new one is set only
        // afterwards.
        GetNode().SetLocalPosition({local.x - diff.x / k.x, local.y - diff.y / k.y});
    }
    parentObject->transform.localScale = s;
    prevPos = f;
}

void PinchZoom::TwoFingers(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
    midPoint = GetEngine().CanvasToWorld((a0 + a1) * 0.5f);
    curDist = a0 - a1;
    prevDist = b0 - b1;
    // Only the sign counts: fingers going from 190 to 200 apart zoom in by one fixed step, however
    // far they moved. With no change in distance nothing is touched.
    const float delta = Length(curDist) - Length(prevDist);
    const Vec2 k = parentObject->transform.localScale;
    Vec2 s;
    if (delta > 0) {
        if (!(k.x < MAXSCALE && k.y < MAXSCALE))
            return;
        // The last step is cut at the limit: 2.77 + 0.07 gives 2.8, not 2.84.
        s = {std::min(k.x + scale_factor, MAXSCALE), std::min(k.y + scale_factor, MAXSCALE)};
    } else if (delta < 0) {
        if (!(MIN_SCALE < k.x && MIN_SCALE < k.y))
            return;
        // Below the original size the zoom shrinks at half speed, for example from 0.98 to 0.945.
        const float step = (k.x < 1 && k.y < 1) ? scale_factor * 0.5f : scale_factor;
        s = {std::max(k.x - step, MIN_SCALE), std::max(k.y - step, MIN_SCALE)};
    } else {
        return;
    }
    ScaleAbout(s, midPoint);
}

// Zoom steps do not clamp the picture, so its place is brought within bounds here, once the pinch
// ends.
void PinchZoom::FingersLifted() {
    const Vec2 k = parentObject->transform.localScale;
    if (k.x < 1 || k.y < 1)
        Reset();
    else
        GetNode().SetWorldPosition(Clamp(GetNode().WorldPosition(), k));
}

void PinchZoom::Update() {
    // There is no pivot to work on until Start has run.
    if (!parentObject)
        return;
    const Input& input = GetEngine().GetInput();
    const auto& touches = input.Touches();
    bool dragged = false;
    if (input.PointerWentDown()) {
        isMousePressed = true;
    } else if (input.PointerWentUp()) {
        isMousePressed = false;
    }
    if (isMousePressed && !input.PointerWentUp() && touches.size() == 1 && touches[0].phase == TouchPhase::Moved) {
        const Vec2 k = parentObject->transform.localScale;
        if (k.x > MIN_SCALE || k.y > MIN_SCALE) {
            const Vec2 q = GetNode().WorldPosition() + CanvasDeltaToWorld(touches[0].deltaPosition);
            GetNode().SetWorldPosition(Clamp(q, k));
            dragged = true;
        }
    }
    if (!dragged && touches.size() == 1 && touches[0].phase == TouchPhase::Began && touches[0].tapCount == 2)
        Reset();
    if (touches.size() == 2) {
        const Touch& t0 = touches[0];
        const Touch& t1 = touches[1];
        // The positions one frame ago are rebuilt by taking each finger's movement off its present
        // position.
        if (t0.phase == TouchPhase::Moved && t1.phase == TouchPhase::Moved)
            TwoFingers(t0.position, t1.position, t0.position - t0.deltaPosition, t1.position - t1.deltaPosition);
        else if (t0.phase == TouchPhase::Ended || t0.phase == TouchPhase::Canceled || t1.phase == TouchPhase::Ended ||
                 t1.phase == TouchPhase::Canceled)
            FingersLifted();
    }
    // Keeps a finger that also acts as the pointer from being handled a second time as a mouse.
    if (touches.empty())
        Desktop();
}

void PinchZoom::Desktop() {
    // A mouse without touches: the wheel zooms about the pointer, a drag with
    // the button held moves the picture.
    const Input& input = GetEngine().GetInput();
    const float steps = input.Wheel().y;
    if (steps != 0) {
        const Vec2 k = parentObject->transform.localScale;
        const float to = std::clamp(k.x + steps * scale_factor, MIN_SCALE, MAXSCALE);
        // At a limit the scale stays the same, and the pivot is then left alone too.
        if (to != k.x)
            ScaleAbout({to, to}, GetEngine().CanvasToWorld(input.PointerPosition()));
        // A wheel has no moment of letting go, so a scale below 1 springs back in the same frame.
        if (to < 1)
            Reset();
    }
    if (isMousePressed && input.PointerHeld()) {
        const Vec2 now = input.PointerPosition();
        // The first held frame only records the pointer; moving already would make the picture
        // jump by the distance from the previous drag's end.
        if (dragging_) {
            const Vec2 k = parentObject->transform.localScale;
            const Vec2 q = GetNode().WorldPosition() + CanvasDeltaToWorld(now - lastPointer_);
            GetNode().SetWorldPosition(Clamp(q, k));
        }
        lastPointer_ = now;
        dragging_ = true;
    } else {
        dragging_ = false;
    }
}
