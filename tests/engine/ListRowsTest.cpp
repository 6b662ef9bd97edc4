// A list of expandable rows in a scroll view: opening a row pushes the rows
// below it down and grows the content; rows cloned from a template open on their
// own header taps.

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/EngineFixture.h"
#include "engine/Expandable.h"
#include "engine/Image.h"
#include "engine/NodeFinder.h"
#include "engine/ScrollView.h"
#include "engine/VerticalLayout.h"

namespace {

struct ListRowsTest : EngineFixture {
    Node* view = Box(&engine.Root(), "list", {0, 0}, {1080, 1000});
    Node* content = view->AddChild("content");

    ListRowsTest() {
        view->AddComponent<ScrollView>()->content = content;
        content->transform.Place({0.5f, 1}, {0, 0}, {1080, 0});
        auto* layout = content->AddComponent<VerticalLayout>();
        layout->spacing = 20;
        Node* row = MakeRow("complectRows[0]");
        for (int i = 1; i < 4; ++i)
            row->Clone()->SetName("complectRows[" + std::to_string(i) + "]");
        engine.Step();
    }
    Node* MakeRow(const std::string& name) {
        Node* row = content->AddChild(name);
        Node* header = row->AddChild("header");
        header->AddComponent<Image>();
        header->AddComponent<Button>();
        Node* body = row->AddChild("body");
        body->transform.sizeDelta = {0, 600};
        row->AddComponent<Expandable>(header, body)->headerHeight = 200;
        return row;
    }
    Node* N(const std::string& name) { return FindNode(engine, name).node; }
    Rect RowRect(int i) { return N("complectRows[" + std::to_string(i) + "]")->CanvasRect(); }
};

TEST_F(ListRowsTest, OpeningARowPushesTheRowsBelowItAndGrowsTheContent) {
    Rect top = view->CanvasRect();
    EXPECT_NEAR(RowRect(0).y, top.y, 1e-3f);
    EXPECT_NEAR(RowRect(2).y, top.y + 2 * 220, 1e-3f);
    EXPECT_NEAR(content->CanvasRect().h, 4 * 200 + 3 * 20, 1e-3f);

    // Tapping the second row's header (a clone of the first) opens only that row.
    Node* header = N("complectRows[1]/header");
    Rect h = header->CanvasRect();
    for (InputKind kind : {InputKind::PointerDown, InputKind::PointerUp}) {
        InputEvent e;
        e.kind = kind;
        e.position = {h.x + h.w / 2, h.y + h.h / 2};
        backend.PushInput(e);
        engine.Step();
    }
    auto* row1 = N("complectRows[1]")->GetComponent<Expandable>();
    EXPECT_TRUE(row1->Expanded());
    EXPECT_FALSE(N("complectRows[0]")->GetComponent<Expandable>()->Expanded());
    EXPECT_TRUE(N("complectRows[1]/body")->ActiveInHierarchy());
    EXPECT_FALSE(N("complectRows[0]/body")->ActiveInHierarchy());
    EXPECT_NEAR(RowRect(1).h, 800, 1e-3f);
    EXPECT_NEAR(RowRect(2).y, top.y + 220 + 820, 1e-3f);
    EXPECT_NEAR(content->CanvasRect().h, 4 * 200 + 600 + 3 * 20, 1e-3f);

    // Closing it again, from code, with a listener told.
    std::vector<bool> heard;
    row1->AddListener([&](bool open) { heard.push_back(open); });
    row1->SetExpanded(false);
    row1->SetExpanded(false);  // no change, no call
    engine.Step();
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_NEAR(RowRect(2).y, top.y + 2 * 220, 1e-3f);
}

}  // namespace
