// Pointer routing: the topmost hittable node takes the pointer; inactive nodes
// and whatever a scroll view clips away are skipped; a tap is down and up on the
// same interactable button; enter and exit follow the pointer.

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/EngineFixture.h"
#include "engine/Image.h"
#include "engine/Mask.h"
#include "engine/ScrollView.h"

namespace {

struct Recorder : Component {
    std::vector<std::string>* events;
    explicit Recorder(std::vector<std::string>* e) : events(e) {}
    bool HandlesPointer() const override { return true; }
    void OnPointerEnter(const PointerEvent&) override { events->push_back(GetNode().Name() + " enter"); }
    void OnPointerExit(const PointerEvent&) override { events->push_back(GetNode().Name() + " exit"); }
    void OnPointerDown(const PointerEvent&) override { events->push_back(GetNode().Name() + " down"); }
    void OnPointerUp(const PointerEvent&) override { events->push_back(GetNode().Name() + " up"); }
};

struct HitTest : EngineFixture {
    int taps = 0;
    // A full-screen panel with a button in the middle (canvas 440..640 x 860..1060).
    Node* panel = Box(&engine.Root(), "panel", {0, 0}, {1080, 1920});
    Node* button = MakeButton(panel, "button", {0, 0});

    Node* MakeButton(Node* parent, const std::string& name, Vec2 pos, Vec2 anchor = {0.5f, 0.5f}) {
        Node* n = Box(parent, name, pos, {200, 200}, anchor);
        n->AddComponent<Image>();
        n->AddComponent<Button>()->AddListener([this] { ++taps; });
        return n;
    }
    void Send(InputKind kind, Vec2 p) {
        InputEvent e;
        e.kind = kind;
        e.position = p;
        backend.PushInput(e);
        engine.Step();
    }
    void Tap(Vec2 p) {
        Send(InputKind::PointerDown, p);
        Send(InputKind::PointerUp, p);
    }
};

TEST_F(HitTest, InactiveNodesAreSkippedAndTheTopmostTakesThePointer) {
    Vec2 centre{540, 960};
    EXPECT_EQ(engine.HitTest(centre), button);
    Node* cover = MakeButton(panel, "cover", {0, 0});  // drawn later: on top
    EXPECT_EQ(engine.HitTest(centre), cover);
    cover->SetActive(false);
    EXPECT_EQ(engine.HitTest(centre), button);
    panel->SetActive(false);
    EXPECT_EQ(engine.HitTest(centre), nullptr);
    panel->SetActive(true);
    // Inside a masked frame, the part of a child outside the frame is not hit.
    Node* frame = Box(panel, "frame", {0, 0}, {100, 100});
    frame->AddComponent<Mask>();
    Node* big = MakeButton(frame, "big", {0, 0});
    EXPECT_EQ(engine.HitTest(centre), big);
    EXPECT_EQ(engine.HitTest({540 + 80, 960}), button);
    frame->Destroy();
    engine.Step();
    // A node shrunk to nothing (a hidden letter button) is not hit.
    button->transform.localScale = {0, 0};
    EXPECT_EQ(engine.HitTest(centre), nullptr);
}

TEST_F(HitTest, TapsNeedDownAndUpOnTheSameInteractableButton) {
    Tap({540, 960});
    EXPECT_EQ(taps, 1);
    // Down on the button, up outside: no tap; down outside, up on it: none either.
    Send(InputKind::PointerDown, {540, 960});
    Send(InputKind::PointerUp, {100, 100});
    Send(InputKind::PointerDown, {100, 100});
    Send(InputKind::PointerUp, {540, 960});
    EXPECT_EQ(taps, 1);
    // A non-interactable button takes the pointer but is not tapped, and
    // nothing under it is either.
    Node* under = MakeButton(panel, "under", {0, 0});
    under->SetAsFirstSibling();
    button->GetComponent<Button>()->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(taps, 1);
    button->GetComponent<Button>()->interactable = true;
    button->SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(taps, 2);  // now the one under it
}

TEST_F(HitTest, ButtonsInAScrollViewAreHitOnlyInsideItsViewport) {
    // A 400-high viewport at the top of the panel; its content is 1200 high.
    Node* view = Box(panel, "view", {0, -200}, {1080, 400}, {0.5f, 1});
    view->AddComponent<ScrollView>();
    Node* content = Box(view, "content", {0, 0}, {1080, 1200}, {0.5f, 1});
    content->transform.pivot = {0.5f, 1};
    view->GetComponent<ScrollView>()->content = content;
    Node* inside = MakeButton(content, "inside", {0, -100}, {0.5f, 1});     // canvas y 300..500, visible
    Node* clipped = MakeButton(content, "clipped", {0, -900}, {0.5f, 1});  // canvas y 1100..1300, below the viewport
    engine.Step();
    EXPECT_EQ(engine.HitTest({540, 400}), inside);
    EXPECT_EQ(engine.HitTest({540, 1200}), nullptr);
    // A flick upwards that starts on a button: the content follows, the button is not tapped.
    Send(InputKind::PointerDown, {540, 400});
    for (int y = 380; y >= 100; y -= 20)
        Send(InputKind::PointerMove, {540, float(y)});
    EXPECT_NEAR(content->CanvasRect().y, 200 - 300, 0.5f);
    Send(InputKind::PointerUp, {540, 100});
    EXPECT_EQ(taps, 0);
    // Inertia carries it on until the content's bottom meets the viewport's bottom.
    Frames(180);
    Rect all = content->CanvasRect();
    EXPECT_NEAR(all.y + all.h, 600, 0.5f);
    EXPECT_EQ(view->GetComponent<ScrollView>()->Velocity(), 0);
    EXPECT_EQ(engine.HitTest({540, 400}), clipped);
    Tap({540, 400});
    EXPECT_EQ(taps, 1);
}

TEST_F(HitTest, EnterExitDownAndUpReachTheWidgetUnderThePointer) {
    std::vector<std::string> events;
    button->AddComponent<Recorder>(&events);
    Send(InputKind::PointerMove, {540, 960});
    Send(InputKind::PointerDown, {540, 960});
    Send(InputKind::PointerMove, {100, 100});  // dragged off
    Send(InputKind::PointerMove, {540, 960});  // and back on
    Send(InputKind::PointerUp, {540, 960});
    EXPECT_EQ(events, (std::vector<std::string>{"button enter", "button down", "button exit", "button enter", "button up"}));
    EXPECT_EQ(taps, 1);
}

}  // namespace

namespace {

struct TouchTap : HitTest {
    void Finger(InputKind kind, int64_t id, Vec2 p) {
        InputEvent e;
        e.kind = kind;
        e.touchId = id;
        e.position = p;
        backend.PushInput(e);
        engine.Step();
    }
};

TEST_F(TouchTap, TheFirstFingerTapsButtonsAndOtherFingersDoNot) {
    Finger(InputKind::TouchBegan, 7, {540, 960});
    Finger(InputKind::TouchEnded, 7, {540, 960});
    EXPECT_EQ(taps, 1);
    // While one finger holds the screen elsewhere, a second finger's tap is not a tap.
    Finger(InputKind::TouchBegan, 1, {100, 100});
    Finger(InputKind::TouchBegan, 2, {540, 960});
    Finger(InputKind::TouchEnded, 2, {540, 960});
    Finger(InputKind::TouchEnded, 1, {100, 100});
    EXPECT_EQ(taps, 1);
    // A cancelled touch is no tap, and the next finger taps again.
    Finger(InputKind::TouchBegan, 3, {540, 960});
    Finger(InputKind::TouchCanceled, 3, {540, 960});
    EXPECT_EQ(taps, 1);
    Finger(InputKind::TouchBegan, 4, {540, 960});
    Finger(InputKind::TouchEnded, 4, {540, 960});
    EXPECT_EQ(taps, 2);
}

}  // namespace
