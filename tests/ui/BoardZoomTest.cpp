// Zooming and moving a wide board: the point under the fingers or the pointer
// stays put, the field always covers the board, a drag is no tap, a word is
// brought into view, and a board that does not zoom ignores it all.

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Mask.h"
#include "engine/Node.h"
#include "engine/headless/HeadlessBackend.h"
#include "ui/BoardZoom.h"

namespace {

// A board of 1000 x 800 canvas units at (40, 400), its field with one cell
// that counts its taps.
class BoardZoomTest : public ::testing::Test {
protected:
    BoardZoomTest() {
        Log::SetQuiet(true);
        Node* screen = engine.CreateNode("screen");
        screen->transform.Stretch();
        board = screen->AddChild("board");
        board->transform.Stretch(40, 400, 40, 1920 - 400 - 800);
        board->AddComponent<Mask>()->enabled = false;
        board->AddComponent<Image>(Sprite::Plain("boardArea", Color{0, 0, 0, 0}));   // gestures between cells too
        Node* field = board->AddChild("field");
        field->transform.Stretch();
        zoom = board->AddComponent<BoardZoom>();
        zoom->field = field;
        cell = field->AddChild("cell");
        cell->transform.Place({0.5f, 0.5f}, {0, 0}, {100, 100});
        cell->AddComponent<Image>(Sprite::Plain("cell", Color{255, 255, 255, 255}));
        cell->AddComponent<Button>()->AddListener([this] { ++taps; });
        engine.Step();
    }
    ~BoardZoomTest() override { Log::SetQuiet(false); }
    Rect Cell() {
        engine.ApplyLayout();
        return cell->CanvasRect();
    }
    Rect Board() {
        engine.ApplyLayout();
        return board->CanvasRect();
    }
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        engine.InjectInput({InputKind::PointerDown, from, {}, 0, ""});
        engine.Step();
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            engine.InjectInput({InputKind::PointerMove, {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}, {}, 0, ""});
            engine.Step();
        }
        engine.InjectInput({InputKind::PointerUp, to, {}, 0, ""});
        engine.Step();
    }
    void Wheel(Vec2 at, float steps) {
        engine.InjectInput({InputKind::PointerMove, at, {}, 0, ""});
        engine.InjectInput({InputKind::Wheel, at, {0, steps}, 0, ""});
        engine.Step();
    }
    bool Covers() {
        const Rect b = Board();
        engine.ApplyLayout();
        const Rect f = zoom->field->CanvasRect();
        return f.x <= b.x + 0.5f && f.y <= b.y + 0.5f && f.x + f.w >= b.x + b.w - 0.5f && f.y + f.h >= b.y + b.h - 0.5f;
    }

    HeadlessBackend backend;
    Engine engine{backend};
    Node* board = nullptr;
    Node* cell = nullptr;
    BoardZoom* zoom = nullptr;
    int taps = 0;
};

TEST_F(BoardZoomTest, TheWheelAndTheFingersZoomAboutTheirPointWithinTheLimits) {
    zoom->SetMaxScale(2.5f);
    EXPECT_TRUE(board->GetComponent<Mask>()->enabled);   // the zoomed field is clipped to the board
    const Rect before = Cell();
    const Vec2 at{before.x + before.w, before.y};   // the cell's top-right corner
    Wheel(at, 2);
    EXPECT_NEAR(zoom->Scale(), BoardZoom::WHEEL_STEP * BoardZoom::WHEEL_STEP, 1e-3);
    const Rect after = Cell();
    EXPECT_NEAR(after.x + after.w, at.x, 0.5f);
    EXPECT_NEAR(after.y, at.y, 0.5f);
    Wheel(at, 30);
    EXPECT_FLOAT_EQ(zoom->Scale(), 2.5f);
    EXPECT_TRUE(Covers());
    Wheel(at, -60);
    EXPECT_FLOAT_EQ(zoom->Scale(), 1);
    EXPECT_TRUE(Covers());

    // Two fingers spreading from 200 to 400 units apart double the scale.
    const Vec2 c{540, 800};
    engine.InjectInput({InputKind::TouchBegan, {c.x - 100, c.y}, {}, 1, ""});
    engine.InjectInput({InputKind::TouchBegan, {c.x + 100, c.y}, {}, 2, ""});
    engine.Step();
    engine.InjectInput({InputKind::TouchMoved, {c.x - 200, c.y}, {}, 1, ""});
    engine.InjectInput({InputKind::TouchMoved, {c.x + 200, c.y}, {}, 2, ""});
    engine.Step();
    EXPECT_NEAR(zoom->Scale(), 2, 1e-3);
    EXPECT_TRUE(Covers());
    EXPECT_EQ(taps, 0);
}

TEST_F(BoardZoomTest, ADragMovesTheZoomedFieldNoFurtherThanItsEdgesAndIsNoTap) {
    zoom->SetMaxScale(3);
    zoom->ZoomAbout(2, {540, 800});
    const Rect before = Cell();
    Drag({before.x + 50, before.y + 50}, {before.x + 150, before.y + 10});
    const Rect moved = Cell();
    EXPECT_NEAR(moved.x - before.x, 100, 0.5f);
    EXPECT_NEAR(moved.y - before.y, -40, 0.5f);
    EXPECT_EQ(taps, 0);
    Drag({540, 800}, {2000, 3000}, 10);   // far past the edge
    EXPECT_TRUE(Covers());
    // A tap without moving still taps the cell.
    const Rect now = Cell();
    if (Board().Contains({now.x + now.w / 2, now.y + now.h / 2})) {
        Drag({now.x + now.w / 2, now.y + now.h / 2}, {now.x + now.w / 2, now.y + now.h / 2}, 1);
        EXPECT_EQ(taps, 1);
    }
}

TEST_F(BoardZoomTest, AWordOutOfViewIsBroughtInTheLeastWay) {
    zoom->SetMaxScale(3);
    zoom->ZoomAbout(3, {Board().x, Board().y});   // the top-left corner in view
    const Rect b = Board();
    Rect word = Cell();   // the middle cell, now out of view to the lower right
    ASSERT_GT(word.x + word.w, b.x + b.w);
    zoom->ShowRect(word);
    word = Cell();
    EXPECT_NEAR(word.x + word.w, b.x + b.w, 0.5f);   // just inside the right edge
    EXPECT_LE(word.y + word.h, b.y + b.h + 0.5f);
    EXPECT_TRUE(Covers());
}

TEST_F(BoardZoomTest, ABoardThatDoesNotZoomIgnoresGesturesAndTapsGoThrough) {
    zoom->SetMaxScale(1);
    EXPECT_FALSE(board->GetComponent<Mask>()->enabled);
    const Rect before = Cell();
    Wheel({540, 800}, 5);
    Drag({540, 800}, {700, 900});
    EXPECT_FLOAT_EQ(zoom->Scale(), 1);
    EXPECT_EQ(Cell(), before);
    zoom->ShowRect({0, 0, 10, 10});
    EXPECT_EQ(Cell(), before);
    Drag({before.x + 50, before.y + 50}, {before.x + 50, before.y + 50}, 1);
    EXPECT_EQ(taps, 1);
}

}  // namespace
