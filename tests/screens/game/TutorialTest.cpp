// The tutorial overlay of set 0: step 1 on level 0 (place a letter, take it
// back), no overlay on level 1, step 3 on level 2 (a free letter through the
// hint panel), each level's flag saved, and nothing anywhere else.

#include <cmath>
#include <functional>

#include "GameTestSupport.h"
#include "screens/game/TutorialManager.h"
#include "ui/ArrowShape.h"
#include "ui/LocalizedText.h"

using namespace GameScreenTest;

namespace {

class TutorialTest : public GameScreen {
protected:
    void OpenSetZero(int level) { Open(0, level, std::vector<LevelLayout>(12, CrossingPair())); }
    TutorialManager& T() { return *V().tutorialManager; }
    bool Showing() { return T().Showing(); }
    std::string Key() { return T().text->key; }
    std::optional<bool> SavedFlag(int level) {
        auto saved = SavedRecord();
        if (!saved)
            return std::nullopt;
        return level == 0 ? saved->tutorial1Passed : level == 1 ? saved->tutorial2Passed : saved->tutorial3Passed;
    }
};

TEST_F(TutorialTest, StepOnePlacesTheFirstLetterTakesItBackAndEndsWithTheNextLetterTap) {
    OpenSetZero(0);
    TapCell(2, 2);
    EXPECT_FALSE(Showing());   // one frame after the selection
    Frames(1);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Key(), "tutorialStep1_1");
    EXPECT_EQ(T().tutorialLetter->GetNode().Find("Image/Text")->GetComponent<Label>()->text, "C");
    EXPECT_EQ(std::count_if(T().crosswordCells.begin(), T().crosswordCells.end(), [](auto* c) { return c; }), 3);

    T().tutorialLetter->Click();
    EXPECT_EQ(game->GetAnswer(), "C**");
    EXPECT_EQ(Key(), "tutorialStep1_2");
    EXPECT_TRUE(T().cellArrow->ActiveSelf());
    EXPECT_TRUE(T().tutorialClearButton->GetNode().ActiveSelf());

    T().tutorialClearButton->Click();
    EXPECT_EQ(game->GetAnswer(), "***");
    EXPECT_EQ(Key(), "tutorialStep1_3");
    EXPECT_TRUE(Showing());
    EXPECT_FALSE(U().tutorial1Passed);

    Frames(1);
    Spell("C");   // a letter tap ends the tutorial and saves its flag
    EXPECT_FALSE(Showing());
    EXPECT_EQ(SavedFlag(0), true);
    TapCell(1, 3);
    Frames(2);
    EXPECT_FALSE(Showing());   // never again on this level
}

// The names of the shown buttons anywhere on the screen that an arrow's box
// overlaps: an arrow points at a control from beside it and covers none.
std::vector<std::string> CoveredBy(Engine& engine, Node* arrow) {
    engine.ApplyLayout();
    const Rect a = arrow->CanvasRect();
    std::vector<std::string> covered;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (!n->ActiveSelf())
            return;
        if (n->GetComponent<Button>()) {
            const Rect b = n->CanvasRect();
            const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
            const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
            if (w > 0.5f && h > 0.5f)
                covered.push_back(n->Name());
        }
        for (size_t i = 0; i < n->ChildCount(); ++i)
            walk(n->Child(i));
    };
    walk(&engine.Root());
    return covered;
}

TEST_F(TutorialTest, EveryArrowPointsFromAPlaceThatCoversNoControl) {
    struct Case {
        const char* name;
        LevelLayout layout;
        int tapRow, tapCol;
        std::pair<int, int> placedAt;   // the cell the tutorial letter goes into
        ArrowShape::Direction arrow = ArrowShape::Direction::Down;   // over a letter of the first row, up under one of the second
    };
    const Case cases[] = {
        {"an across word crossed from above", CrossingPair(), 2, 2, {2, 2}},
        {"a down word", CrossingPair(), 1, 3, {1, 3}},
        {"a word whose first letter is given", {{"CAT", 2, 2, true, {0}}, {"DOG", 5, 2, true}}, 2, 3, {2, 3}},
        {"a letter on the second row of buttons", {{"ABCDEFGHIJ", 2, 0, true, {0, 1, 2, 3, 4, 5, 6}}}, 2, 8, {2, 7}, ArrowShape::Direction::Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        U().tutorial1Passed = false;
        Open(0, 0, std::vector<LevelLayout>(12, c.layout));
        TapCell(c.tapRow, c.tapCol);
        Frames(1);
        ASSERT_TRUE(Showing());
        EXPECT_EQ(CoveredBy(*engine, T().tutorialLetterArrow), std::vector<std::string>{});
        // It points at the tutorial letter: straight above or below it.
        // An arrow shape, no letter that would read as one more letter of the game.
        ASSERT_TRUE(T().tutorialLetterArrow->GetComponent<ArrowShape>());
        EXPECT_EQ(T().tutorialLetterArrow->GetComponent<ArrowShape>()->direction, c.arrow);
        EXPECT_FALSE(T().tutorialLetterArrow->GetComponentInChildren<Label>(true));
        // Its message box keeps off the picture and off the word.
        const Rect box1 = T().tutorialMessage1->CanvasRect();
        const Rect frame = V().image->GetNode().Parent()->CanvasRect();
        EXPECT_GE(box1.y, frame.y + frame.h);
        const Rect first = Cell(c.tapRow, c.tapCol)->GetNode().CanvasRect();
        EXPECT_TRUE(box1.y + box1.h <= first.y || box1.y >= first.y + first.h);
        const Rect letter = T().tutorialLetter->GetNode().CanvasRect(), pointer = T().tutorialLetterArrow->CanvasRect();
        EXPECT_NEAR(pointer.x + pointer.w / 2, letter.x + letter.w / 2, 1);
        EXPECT_TRUE(std::abs(pointer.y + pointer.h - letter.y) < 1 || std::abs(letter.y + letter.h - pointer.y) < 1);
        T().tutorialLetter->Click();
        ASSERT_EQ(Key(), "tutorialStep1_2");
        for (Node* arrow : {T().cellArrow, T().tutorialClearButtonArrow}) {
            ASSERT_TRUE(arrow->ActiveInHierarchy()) << arrow->Name();
            EXPECT_EQ(CoveredBy(*engine, arrow), std::vector<std::string>{}) << arrow->Name();
        }
        // The cell arrow stands next to the cell that holds the letter, pointing at it.
        const Rect cell = Cell(c.placedAt.first, c.placedAt.second)->GetNode().CanvasRect();
        const Rect arrow = T().cellArrow->CanvasRect();
        using D = ArrowShape::Direction;
        const D towards = arrow.y + arrow.h <= cell.y + 1 ? D::Down
                          : arrow.y >= cell.y + cell.h - 1 ? D::Up
                          : arrow.x + arrow.w <= cell.x + 1 ? D::Right
                                                            : D::Left;
        EXPECT_EQ(T().cellArrow->GetComponent<ArrowShape>()->direction, towards);
        const float apart = std::abs(arrow.x + arrow.w / 2 - cell.x - cell.w / 2) +
                            std::abs(arrow.y + arrow.h / 2 - cell.y - cell.h / 2);
        EXPECT_NEAR(apart, game->CellSide(), 1);
        T().skipButton->Click();
    }
    U().tutorial3Passed = false;
    OpenSetZero(2);
    TapCell(2, 2);
    Frames(1);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(CoveredBy(*engine, T().tutorialHintButtonArrow), std::vector<std::string>{});
    T().tutorialHintButton->Click();
    EXPECT_EQ(CoveredBy(*engine, T().tutorialOpenLetterButtonArrow), std::vector<std::string>{});
    // The skip button stays inside its message box.
    const Rect box = T().tutorialMessage2->CanvasRect(), skip = T().skipButton->GetNode().CanvasRect();
    EXPECT_TRUE(skip.x >= box.x && skip.y >= box.y && skip.x + skip.w <= box.x + box.w && skip.y + skip.h <= box.y + box.h);
}

// On every screen shape the first step's message box keeps off the picture,
// the selected word, the letter buttons and clear and hints, and its skip
// button stays inside it: a word low on the board sends it under the letters,
// a screen turned sideways into the picture's column.
TEST_F(TutorialTest, TheMessageBoxCoversNothingThePlayerNeedsOnEveryShape) {
    struct Case {
        const char* name;
        Vec2 window;
        int tapRow, tapCol;
    };
    // DUCK down from the top left; DOG across its first letter, COW across its third.
    const LevelLayout farm{{"DOG", 0, 0, true}, {"DUCK", 0, 0, false}, {"COW", 2, 0, true}};
    const Case cases[] = {
        {"phone, a word at the top", {1080, 1920}, 0, 1},
        {"phone, a word low on the board", {1080, 1920}, 2, 1},
        {"phone, a down word", {1080, 1920}, 1, 0},
        {"tall phone, a word low on the board", {1080, 2520}, 2, 1},
        {"tablet, a word low on the board", {1536, 2048}, 2, 1},
        {"landscape, a word at the top", {1920, 1080}, 0, 1},
        {"landscape, a word low on the board", {1920, 1080}, 2, 1},
    };
    const auto overlaps = [](Rect a, Rect b) {
        return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Resize(c.window);
        U().tutorial1Passed = false;
        Open(0, 0, std::vector<LevelLayout>(12, farm));
        engine->ApplyLayout();
        TapCell(c.tapRow, c.tapCol);
        Frames(1);
        ASSERT_TRUE(Showing());
        for (int step = 1; step <= 2; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            engine->ApplyLayout();
            const Rect box = T().tutorialMessage1->CanvasRect();
            EXPECT_FALSE(overlaps(box, V().image->GetNode().Parent()->CanvasRect())) << "the picture";
            std::vector<Node*> needed;
            for (int32_t k = 0; k < 140; ++k)
                if (game->puzzle.Marked(k))
                    needed.push_back(&V().crosswordCells[static_cast<size_t>(k)]->GetNode());
            for (size_t i = 0; i < V().letters.size(); ++i)
                if (!game->puzzle.Buttons().at(i).hidden)   // put away, the button shows nothing
                    needed.push_back(&V().letters[i]->GetNode());
            for (const char* name : {"tutorialLetter", "tutorialClearButton", "clearButton", "hintButton"})
                needed.push_back(engine->Root().Find(name));
            for (Node* n : needed) {
                if (n && n->ActiveInHierarchy()) {
                    EXPECT_FALSE(overlaps(box, n->CanvasRect())) << n->Path();
                }
            }
            const Rect skip = T().skipButton->GetNode().CanvasRect();
            EXPECT_TRUE(skip.x >= box.x - 0.5f && skip.y >= box.y - 0.5f && skip.x + skip.w <= box.x + box.w + 0.5f &&
                        skip.y + skip.h <= box.y + box.h + 0.5f);
            const Vec2 canvas = engine->CanvasSize();
            EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= canvas.x && box.y + box.h <= canvas.y);
            if (step == 1)
                T().tutorialLetter->Click();
        }
        T().skipButton->Click();
    }
    backend.Resize({1080, 1920});
}

// On a phone with cut-outs the play area is fitted to the safe area; the
// tutorial's backdrop still shades the whole screen, with no bright strip left.
TEST_F(TutorialTest, TheBackdropShadesTheWholeScreenOnAPhoneWithCutOuts) {
    BackendOptions phone;
    phone.windowWidth = 1080;
    phone.windowHeight = 2400;
    phone.safeAreaInsets = {0, 120, 0, 80};
    HeadlessBackend cutOuts(phone);
    engine = std::make_unique<Engine>(cutOuts);
    engine->RegisterScene("GAME", [this](Engine& e) { BuildGameScene(hub, e); });
    engine->RegisterScene("LEVELS", [](Engine& e) { e.CreateNode("LevelsScreen"); });
    OpenSetZero(0);
    TapCell(2, 2);
    Frames(1);
    ASSERT_TRUE(Showing());
    engine->ApplyLayout();
    const Rect shade = T().background->CanvasRect();
    const Vec2 canvas = engine->CanvasSize();
    EXPECT_TRUE(T().background->ActiveInHierarchy());
    EXPECT_LE(shade.x, 0);
    EXPECT_LE(shade.y, 0);
    EXPECT_GE(shade.x + shade.w, canvas.x);
    EXPECT_GE(shade.y + shade.h, canvas.y);
    engine.reset();   // before the backend it draws on
}

TEST_F(TutorialTest, LevelOneHasNoOverlayAndItsFirstLetterSavesTheFlag) {
    OpenSetZero(1);
    TapCell(2, 2);
    Frames(2);
    EXPECT_FALSE(Showing());
    Spell("C");
    EXPECT_EQ(SavedFlag(1), true);
}

TEST_F(TutorialTest, StepThreeOpensAFreeLetterThroughTheHintPanel) {
    OpenSetZero(2);
    TapCell(2, 2);
    Frames(1);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Key(), "tutorialStep3_1");
    T().tutorialHintButton->Click();
    EXPECT_EQ(T().text2->key, "tutorialStep3_2");
    EXPECT_TRUE(Shows(V().hintPanel));
    T().tutorialOpenLetterButton->Click();
    EXPECT_EQ(game->GetAnswer(), "C**");
    EXPECT_TRUE(Locked(2, 2));
    EXPECT_FALSE(Shows(V().hintPanel));
    EXPECT_FALSE(Showing());
    EXPECT_EQ(U().money, 500);   // free
    EXPECT_EQ(SavedFlag(2), true);
    EXPECT_FALSE(game->IsTutorialLevel());
}

TEST_F(TutorialTest, TheSkipButtonEndsAStepAndSavesTheFlag) {
    OpenSetZero(0);
    TapCell(2, 2);
    Frames(1);
    ASSERT_TRUE(Showing());
    T().skipButton->Click();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(SavedFlag(0), true);
}

TEST_F(TutorialTest, NoTutorialOutsideTheFirstLevelsOfSetZero) {
    struct Case {
        int set, level;
    };
    for (Case k : {Case{0, 3}, Case{1, 0}, Case{1, 2}}) {
        SCOPED_TRACE(std::to_string(k.set) + "/" + std::to_string(k.level));
        Open(k.set, k.level, std::vector<LevelLayout>(12, CrossingPair()));
        TapCell(2, 2);
        Frames(2);
        EXPECT_FALSE(Showing());
        EXPECT_FALSE(T().Skip());
        EXPECT_FALSE(U().tutorial1Passed || U().tutorial2Passed || U().tutorial3Passed);
    }
}

}  // namespace
