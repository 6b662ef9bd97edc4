// The rect transform on the canvas, reparenting and cloning that keep a node
// where it is on screen, and the active flag through the hierarchy.

#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "engine/EngineFixture.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"

namespace {

struct NodeTest : EngineFixture {};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.w, w, 1e-3f);
    EXPECT_NEAR(r.h, h, 1e-3f);
}

TEST_F(NodeTest, RectTransformsPlaceNodesOnTheCanvasWithYUp) {
    // The top bar: stretched across the top, 148 high; a badge in its top-right corner.
    Node* bar = engine.CreateNode("topPanel");
    bar->transform.anchorMin = {0, 1};
    bar->transform.anchorMax = {1, 1};
    bar->transform.pivot = {0.5f, 1};
    bar->transform.sizeDelta = {0, 148};
    ExpectRect(bar->CanvasRect(), 0, 0, 1080, 148);
    Node* badge = Box(bar, "badge", {-10, -20}, {100, 50}, {1, 1});
    ExpectRect(badge->CanvasRect(), 970, 20, 100, 50);

    // Moving the bar's top offset down by 30 moves it down the canvas.
    Vec2 top = bar->transform.OffsetMax();
    bar->transform.SetOffsetMax({top.x, top.y - 30});
    ExpectRect(bar->CanvasRect(), 0, 30, 1080, 118);
    // Local position moves the pivot: y up is up the canvas.
    Vec2 lp = bar->LocalPosition();
    bar->SetLocalPosition({lp.x, lp.y - 10});
    ExpectRect(bar->CanvasRect(), 0, 40, 1080, 118);

    // A stretched node with margins, and the offsets read back.
    Node* body = engine.CreateNode("body");
    body->transform.Stretch(10, 20, 30, 40);
    ExpectRect(body->CanvasRect(), 10, 20, 1040, 1860);
    EXPECT_EQ(body->transform.OffsetMin(), (Vec2{10, 40}));
    EXPECT_EQ(body->transform.OffsetMax(), (Vec2{-30, -20}));
}

// The canvas takes the window's shape, at least 1080 wide and 1920 high: a
// taller window makes it taller, a wider one wider, and the window shows no bars.
TEST_F(NodeTest, TheCanvasTakesTheWindowsShapeWithoutBars) {
    struct Case {
        int w, h;
        float canvasWidth, canvasHeight;
    };
    for (Case c : {Case{540, 960, 1080, 1920}, Case{1080, 2400, 1080, 2400}, Case{1920, 1080, 3413.333f, 1920},
                   Case{600, 1300, 1080, 2340}, Case{1536, 2048, 1440, 1920}, Case{2048, 1536, 2560, 1920}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        BackendOptions o;
        o.windowWidth = c.w;
        o.windowHeight = c.h;
        o.safeAreaInsets = {0, 100, 0, 50};
        HeadlessBackend b(o);
        Engine e(b);
        EXPECT_NEAR(e.CanvasSize().x, c.canvasWidth, 0.01f);
        EXPECT_NEAR(e.CanvasSize().y, c.canvasHeight, 0.01f);
        EXPECT_NEAR(b.CanvasOffset().x, 0, 0.01f);
        EXPECT_NEAR(b.CanvasOffset().y, 0, 0.01f);
        // Insets in canvas units follow the scale; the pixel safe area is measured from the bottom.
        float scale = b.CanvasScale();
        EXPECT_NEAR(e.Screen().safeAreaInsets.y, 100 / scale, 1e-3f);
        EXPECT_EQ(e.Screen().safeArea, (Rect{0, 50, float(c.w), float(c.h) - 150}));
    }
}

TEST_F(NodeTest, CloneKeepsWorldPositionUnderAnotherParent) {
    Node* from = Box(&engine.Root(), "from", {200, 300}, {400, 400});
    from->transform.localScale = {2, 2};
    Node* tile = Box(from, "tile", {30, -40}, {50, 60}, {0, 1});
    tile->AddComponent<Image>(Sprite::Rounded("open", 12), Color{1, 2, 3, 255});
    tile->AddChild("letter")->AddComponent<Label>("Ї", 40);
    tile->AddComponent<Button>()->AddListener([] {});
    Node* to = Box(&engine.Root(), "to", {-250, -500}, {300, 300});
    to->transform.localScale = {0.5f, 0.5f};

    Rect before = tile->CanvasRect();
    Node* copy = tile->Clone(to);
    EXPECT_EQ(copy->Parent(), to);
    ExpectRect(copy->CanvasRect(), before.x, before.y, before.w, before.h);
    EXPECT_EQ(copy->GetComponent<Image>()->sprite.name, "open");
    EXPECT_EQ(copy->Find("letter")->GetComponent<Label>()->text, "Ї");
    // Tap listeners belong to the original.
    EXPECT_EQ(copy->GetComponent<Button>()->ListenerCount(), 0u);
    // The copy is independent of the original.
    copy->GetComponent<Image>()->sprite.name = "locked";
    EXPECT_EQ(tile->GetComponent<Image>()->sprite.name, "open");

    // Cloning beside the original (no parent given) keeps it in place too.
    Node* twin = tile->Clone();
    EXPECT_EQ(twin->Parent(), from);
    EXPECT_EQ(twin->CanvasRect(), tile->CanvasRect());
}

TEST_F(NodeTest, ReferencesInsideAClonedSubtreePointAtTheCopies) {
    Node* view = Box(&engine.Root(), "list", {0, 0}, {500, 500});
    Node* content = Box(view, "content", {0, 0}, {500, 900});
    view->AddComponent<ScrollView>()->content = content;
    Node* copy = view->Clone();
    EXPECT_EQ(copy->GetComponent<ScrollView>()->content, copy->Find("content"));
}

TEST_F(NodeTest, SetParentKeepsWorldPositionAndRefusesCycles) {
    Node* a = Box(&engine.Root(), "a", {100, 100}, {200, 200});
    Node* b = Box(&engine.Root(), "b", {-300, 50}, {200, 200});
    b->transform.localScale = {3, 3};
    Node* c = Box(a, "c", {20, 20}, {10, 10});
    Rect before = c->CanvasRect();
    c->SetParent(b);
    ExpectRect(c->CanvasRect(), before.x, before.y, before.w, before.h);
    EXPECT_THROW(b->SetParent(c), std::invalid_argument);
}

TEST_F(NodeTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    Node* a = engine.CreateNode("a");
    Node* b = a->AddChild("b");
    Node* c = b->AddChild("c");
    a->SetActive(false);
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(c->ActiveInHierarchy());
    EXPECT_EQ(c->Path(), "a/b/c");
    EXPECT_EQ(engine.Root().Find("a/b/c"), c);
    EXPECT_EQ(engine.Root().Find("a/c"), nullptr);

    // Components below a node, with or without the inactive branches.
    a->AddComponent<Label>("a");
    c->AddComponent<Label>("c");
    a->AddChild("off")->AddComponent<Label>("off");
    a->FindChild("off")->SetActive(false);
    EXPECT_EQ(a->GetComponentsInChildren<Label>().size(), 2u);
    EXPECT_EQ(a->GetComponentsInChildren<Label>(true).size(), 3u);
    EXPECT_EQ(a->GetComponentsInChildren<Button>().size(), 0u);
}

}  // namespace
