// The puzzle screen's start and board refresh: what shows revealed, levels
// that are complete on entry or have nothing left to fill, the separators of
// answers in several parts, and leaving the screen.

#include "GameTestSupport.h"
#include "screens/common/BaseScreenFixture.h"
#include "ads/HouseAdverts.h"
#include "screens/common/Look.h"
#include "screens/game/GameLayout.h"
#include "ui/BoardZoom.h"
#include "ui/LocalizedText.h"

using namespace GameScreenTest;

namespace {

class GameBoardTest : public GameScreen {};

TEST_F(GameBoardTest, AFreshLevelShowsOnlyItsLetterCellsEmptyAndWaitsForAWord) {
    Open(1, 3, {{}, {}, {}, CrossingPair()});
    EXPECT_EQ(game->SelectedWord(), -1);
    EXPECT_TRUE(Shows(V().clickPanel));
    EXPECT_FALSE(Shows(V().cellPanel));
    EXPECT_EQ(V().topPanelText->text, "4");
    int shown = 0;
    for (CrossWordCell* v : V().crosswordCells)
        shown += v->GetNode().ActiveSelf();
    EXPECT_EQ(shown, 5);   // CAT and MAP share their A
    for (auto [r, c] : {std::pair{2, 2}, {2, 3}, {2, 4}, {1, 3}, {3, 3}}) {
        EXPECT_TRUE(Cell(r, c)->GetNode().ActiveSelf());
        EXPECT_EQ(Text(r, c), "");
        EXPECT_FALSE(Locked(r, c));
    }
    EXPECT_EQ(game->puzzle.Words().at(0).solution, (std::vector<std::string>{"C", "A", "T"}));
    EXPECT_EQ(game->puzzle.Words().at(1).cells, (std::vector<int32_t>{1 * 14 + 3, 2 * 14 + 3, 3 * 14 + 3}));
    EXPECT_TRUE(Logged("Level picture missing"));   // the fixture's picture is no JPEG; the level still plays
}

TEST_F(GameBoardTest, SavedProgressShowsAgainButTypedLettersDoNot) {
    Open(1, 0, {{{"CAT", 2, 2, true}, {"MAP", 1, 3, false, {2}}, {"TOP", 2, 4, false}}}, [](LevelData& p) {
        p.wordsStatus->Set(0, true);                // CAT solved
        (*p.openedLetters->Find(2))->Set(2, true);  // P of TOP opened by a hint
    });
    for (auto [r, c, letter] : {std::tuple{2, 2, "C"}, {2, 3, "A"}, {2, 4, "T"}, {3, 3, "P"}, {4, 4, "P"}}) {
        EXPECT_TRUE(Locked(r, c)) << r << "," << c;
        EXPECT_EQ(Text(r, c), letter);
        EXPECT_EQ(SpriteOf(r, c), "locked");
    }
    EXPECT_FALSE(Locked(1, 3));
    EXPECT_FALSE(Locked(3, 4));
    EXPECT_FALSE(Shows(V().finishLevelPanel));   // a crossing solved one way does not pass the level
}

TEST_F(GameBoardTest, ALevelCompleteOnEntryOnlyShowsItsPanel) {
    struct Case {
        int level;
        bool ratePanel;
    };
    for (Case k : {Case{4, false}, Case{5, true}, Case{11, true}, Case{0, false}}) {
        SCOPED_TRACE(k.level);
        lines.clear();
        errors.clear();
        std::vector<LevelLayout> levels(12, CrossingPair());
        Open(1, k.level, levels, [](LevelData& p) {
            for (auto& e : *p.wordsStatus)
                e.value = true;
        });
        EXPECT_TRUE(Shows(V().finishLevelPanel));
        EXPECT_EQ(Shows(V().ratePanel), k.ratePanel);
        EXPECT_FALSE(Logged("Level picture missing"));   // the picture is never loaded
        EXPECT_FALSE(Shows(V().cellPanel));
        EXPECT_FALSE(Shows(V().doubleButton));           // nothing was earned in this visit
        EXPECT_EQ(V().finishLevelPanel->Find("Card/nextLevelButton/Text")->GetComponent<LocalizedText>()->key,
                  "nextLevel");
    }
}

TEST_F(GameBoardTest, ALevelWithEveryRemainingCellRevealedPassesOnceAndIsSaved) {
    // CAT is solved; every letter of MAP is opened: nothing is left to fill.
    Open(1, 2, {{}, {}, CrossingPair()}, [](LevelData& p) {
        p.wordsStatus->Set(0, true);
        for (int k = 0; k < 3; ++k)
            (*p.openedLetters->Find(1))->Set(k, true);
    });
    EXPECT_EQ(CountLogged("All passed"), 1);
    EXPECT_TRUE(Shows(V().finishLevelPanel));
    EXPECT_EQ(Solved(1, 2), (std::vector<bool>{true, true}));
    auto saved = SavedRecord();
    ASSERT_TRUE(saved);
    EXPECT_TRUE((*(*saved->complectsData->Find(1))->levelsData->Find(2))->wordsStatus->At(1));
    // Later refreshes do not pass it again.
    game->UpdateGrid();
    Frames(3);
    EXPECT_EQ(CountLogged("All Passed"), 0);
}

TEST_F(GameBoardTest, ALevelWhoseLastCellIsRevealedOnlyByItsCrossingWordPassesAtStart) {
    // MAP's M and P are opened, its A shows because CAT is solved: every cell
    // is locked, so no cell could be tapped any more. The first refresh at the
    // end of the start passes the level instead of leaving the player stuck.
    Open(1, 2, {{}, {}, CrossingPair()}, [](LevelData& p) {
        p.wordsStatus->Set(0, true);
        (*p.openedLetters->Find(1))->Set(0, true);
        (*p.openedLetters->Find(1))->Set(2, true);
    });
    EXPECT_EQ(CountLogged("All passed"), 0);
    EXPECT_EQ(CountLogged("All Passed"), 1);
    EXPECT_TRUE(Shows(V().finishLevelPanel));
    EXPECT_EQ(Solved(1, 2), (std::vector<bool>{true, true}));
}

TEST_F(GameBoardTest, APreOpenedLetterShowsButDoesNotCountAsSolved) {
    Open(1, 0, {{{"CAT", 2, 2, true, {0}}, {"MAP", 1, 3, false, {0}}}});
    EXPECT_TRUE(Locked(2, 2));
    EXPECT_EQ(Text(2, 2), "C");
    EXPECT_EQ(Text(1, 3), "M");
    EXPECT_FALSE(Locked(2, 4));
    EXPECT_FALSE(Shows(V().finishLevelPanel));
    EXPECT_EQ(Solved(1, 0), (std::vector<bool>{false, false}));
    TapCell(2, 3);
    EXPECT_EQ(game->GetAnswer(), "C**");   // the cursor skips the given letter
    EXPECT_EQ(game->puzzle.Cursor(), 2 * 14 + 3);
}

// Answers in several parts show a mark on the cell before each further part,
// only while that word is selected.
TEST_F(GameBoardTest, SeparatorsShowOnlyForTheSelectedWord) {
    struct Case {
        Placed word;
        std::vector<int> marks;   // board positions
    };
    const Case cases[] = {
        {{"ice cream", 1, 2, true}, {1 * 14 + 4}},        // part start 3: mark right of E
        {{"AB CD", 3, 5, false}, {4 * 14 + 5}},           // down: part start 2, mark below B
        {{"A B C", 5, 1, true}, {5 * 14 + 1, 5 * 14 + 2}},  // part starts 1 and 2
        {{"A BC", 0, 0, true}, {}},                       // the mark would be on position 0
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word.word);
        const LevelLayout layout{k.word, {"ZOO", 8, 10, true}};
        Open(1, 0, {layout});
        EXPECT_EQ(UpperCase(k.word.word), game->puzzle.Words().at(0).written);
        TapCell(k.word.row, k.word.col);
        std::vector<int> shown;
        for (size_t i = 0; i < V().commas.size(); ++i)
            if (V().commas[i]->ActiveSelf())
                shown.push_back(static_cast<int>(i));
        EXPECT_EQ(shown, k.marks);
        TapCell(8, 10);   // another word: no mark stays
        for (Node* comma : V().commas)
            EXPECT_FALSE(comma->ActiveSelf());
    }
}

// The house banner takes the bottom strip of the screen: no control of the
// puzzle screen may lie under it, with or without a word selected.
TEST_F(GameBoardTest, NoControlLiesUnderTheBannerStrip) {
    Open(1, 3, {{}, {}, {}, CrossingPair()});
    const float top = engine->CanvasSize().y - HouseAdverts::BANNER_HEIGHT;
    std::function<void(Node*)> check = [&](Node* node) {
        if (!node->ActiveInHierarchy())
            return;
        if (node->GetComponent<Button>()) {
            const Rect r = node->CanvasRect();
            EXPECT_LE(r.y + r.h, top + 0.5f) << node->Path();
        }
        for (size_t k = 0; k < node->ChildCount(); ++k)
            check(node->Child(k));
    };
    check(V().clickPanel);
    TapCell(2, 2);
    Frames(2);
    ASSERT_TRUE(Shows(V().cellPanel));
    check(V().cellPanel);
}

// On a 16:9 phone (canvas 1080 x 1920) the cells get at least 100 units (or
// what fourteen columns allow) where the screen has the room: the picture
// gives way for them down to its minimum, and the cells never cover the
// picture or the letter strip.
TEST_F(GameBoardTest, CellsGetTheRoomThePictureCanGiveUpToItsMinimum) {
    struct Case {
        const char* name;
        LevelLayout layout;
        int rows, cols;
        float atLeast;      // the cell pitch at least
        bool pictureGives;  // the picture is lower than its full height
    };
    const Case cases[] = {
        {"ten rows and fourteen columns: as wide as the board allows",
         {{"ABCDEFGHIJKLMN", 0, 0, true}, {"AQRSTUVWXY", 0, 0, false}}, 10, 14, (1080 - 24) / 14.0f, true},
        {"ten rows of five", {{"ABCDE", 0, 0, true}, {"AQRSTUVWXY", 0, 0, false}}, 10, 5, 75, true},
        {"seven rows: the picture gives way", {{"ABCDEF", 0, 0, true}, {"AQRSTUV", 0, 0, false}}, 7, 6, 100, true},
        {"six rows keep the whole picture", {{"ABCDEF", 0, 0, true}, {"AQRSTU", 0, 0, false}}, 6, 6, 100, false},
        {"a small grid: big cells and the whole picture", CrossingPair(), 3, 3, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(1, 0, {c.layout});
        engine->ApplyLayout();
        const float pitch = game->CellSide();
        EXPECT_GE(pitch + 0.5f, c.atLeast);
        const Rect picture = V().image->GetNode().Parent()->CanvasRect();
        EXPECT_GE(picture.h, GameLayout::PICTURE_MIN);
        EXPECT_EQ(picture.h < GameLayout::PICTURE_HEIGHT, c.pictureGives);
        const Rect board = V().board->CanvasRect();
        EXPECT_GE(board.y, picture.y + picture.h);
        const Rect tools = V().cellPanel->Find("clearButton")->CanvasRect();
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col) {
                const Rect cell = Cell(r, col)->GetNode().CanvasRect();
                if (!Cell(r, col)->GetNode().ActiveSelf())
                    continue;
                EXPECT_GE(cell.y, picture.y + picture.h) << r << "," << col;
                EXPECT_LE(cell.y + cell.h, tools.y) << r << "," << col;
                EXPECT_GE(cell.x, 0);
                EXPECT_LE(cell.x + cell.w, 1080);
            }
    }
}

// A phone, a tablet and a landscape window: every control of the puzzle
// screen takes taps on at least 48 dp (144 canvas units on a phone 360 dp
// wide), lies on the canvas and clear of the board, with a word selected or not.
TEST_F(GameBoardTest, EveryControlIsAComfortableTargetOnEveryScreenShape) {
    for (Vec2 window : {Vec2{1080, 1920}, Vec2{1536, 2048}, Vec2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(window.x) + " x " + std::to_string(window.y));
        backend.Resize(window);
        Open(1, 3, {{}, {}, {}, CrossingPair()});
        engine->ApplyLayout();
        const Vec2 canvas = engine->CanvasSize();
        const Rect board = V().board->CanvasRect();
        std::function<void(Node*)> check = [&](Node* node) {
            if (!node->ActiveInHierarchy())
                return;
            if (node->GetComponent<Button>() && node->Name().rfind("crosswordCells", 0) != 0) {
                const Rect r = TapArea(*node);
                EXPECT_GE(std::min(r.w, r.h) + 0.01f, Look::MIN_TOUCH) << node->Path();
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= canvas.x + 0.5f && r.y + r.h <= canvas.y + 0.5f)
                    << node->Path();
                EXPECT_TRUE(r.y >= board.y + board.h - 0.5f || r.y + r.h <= board.y + 0.5f ||
                            r.x >= board.x + board.w - 0.5f || r.x + r.w <= board.x + 0.5f)
                    << node->Path() << " lies on the board";
            }
            for (size_t k = 0; k < node->ChildCount(); ++k)
                check(node->Child(k));
        };
        check(&game->GetNode());
        TapCell(2, 2);
        Frames(2);
        engine->ApplyLayout();
        ASSERT_TRUE(Shows(V().cellPanel));
        check(&game->GetNode());
    }
}

// Turning the phone (or resizing the window) lays the screen out for the new
// shape and keeps what the player did: the selected word, its letters and the
// cursor, and taps land on the cells where they are drawn now.
TEST_F(GameBoardTest, TurningTheScreenLaysItOutAgainAndKeepsThePlay) {
    Open(1, 0, {CrossingPair()});
    TapCell(2, 2);
    Frames(2);
    ASSERT_TRUE(TapLetter("C"));
    Frames(2);
    const int word = game->puzzle.SelectedWord();
    const std::string cursor = SpriteOf(2, 3);
    for (Vec2 window : {Vec2{1920, 1080}, Vec2{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(window.x) + " x " + std::to_string(window.y));
        backend.Resize(window);
        Frames(2);
        engine->ApplyLayout();
        const Rect picture = V().image->GetNode().Parent()->CanvasRect(), board = V().board->CanvasRect();
        if (window.x > window.y)
            EXPECT_LE(picture.x + picture.w, board.x);
        else
            EXPECT_LE(picture.y + picture.h, board.y);
        EXPECT_EQ(game->puzzle.SelectedWord(), word);
        EXPECT_EQ(Text(2, 2), "C");
        EXPECT_EQ(SpriteOf(2, 3), cursor);
        EXPECT_TRUE(Shows(V().cellPanel));
        const Rect cell = Cell(2, 3)->GetNode().CanvasRect();
        EXPECT_GE(cell.x, board.x - 0.5f);
        EXPECT_LE(cell.x + cell.w, board.x + board.w + 0.5f);
    }
    // A tap where the other word's cell is drawn now selects that word.
    const Rect mapCell = Cell(1, 3)->GetNode().CanvasRect();
    const Vec2 at{mapCell.x + mapCell.w / 2, mapCell.y + mapCell.h / 2};
    engine->InjectInput({InputKind::PointerDown, at, {}, 0, ""});
    engine->Step();
    engine->InjectInput({InputKind::PointerUp, at, {}, 0, ""});
    Frames(2);
    EXPECT_NE(game->puzzle.SelectedWord(), word);
}

// A grid too wide for comfortable cells on a phone zooms; zoomed in, a word
// chosen out of view is moved into it whole. A grid of ten columns does not zoom.
TEST_F(GameBoardTest, AWideGridZoomsAndAChosenWordComesIntoView) {
    Open(1, 0, {{{"ABCDEFGHIJKLMN", 0, 0, true}, {"AQRSTUVWXY", 0, 0, false}, {"NOT", 0, 13, false}}});
    engine->ApplyLayout();
    BoardZoom& zoom = *V().boardZoom;
    ASSERT_GT(zoom.MaxScale(), 1);
    const Rect board = V().board->CanvasRect();
    zoom.ZoomAbout(zoom.MaxScale(), {board.x, board.y});   // the top-left corner in view
    engine->ApplyLayout();
    const Rect far = Cell(2, 13)->GetNode().CanvasRect();
    ASSERT_GT(far.x, board.x + board.w);   // NOT is out of view
    TapCell(1, 13);
    Frames(1);
    engine->ApplyLayout();
    for (int r = 0; r < 3; ++r) {
        const Rect cell = Cell(r, 13)->GetNode().CanvasRect();
        EXPECT_GE(cell.x, board.x - 0.5f) << r;
        EXPECT_LE(cell.x + cell.w, board.x + board.w + 0.5f) << r;
        EXPECT_GE(cell.y, board.y - 0.5f) << r;
        EXPECT_LE(cell.y + cell.h, board.y + board.h + 0.5f) << r;
    }

    Open(1, 0, {{{"ABCDEFGHIJ", 0, 0, true}, {"AQRSTUVWXY", 0, 0, false}}});
    engine->ApplyLayout();
    EXPECT_FLOAT_EQ(V().boardZoom->MaxScale(), 1);
    EXPECT_GE(game->CellSide() + 0.01f, GameLayout::CELL_TARGET);
}

TEST_F(GameBoardTest, ATapInTheGapBetweenTwoCellsStillSelectsAWord) {
    Open(1, 0, {{{"ABCDEFGHIJKLMN", 0, 0, true}, {"AQRSTUVWXY", 0, 0, false}}});
    engine->ApplyLayout();
    const Rect left = Cell(0, 4)->GetNode().CanvasRect(), right = Cell(0, 5)->GetNode().CanvasRect();
    ASSERT_GT(right.x, left.x + left.w);   // the cells are drawn apart
    const Vec2 gap{left.x + left.w + 1, left.y + left.h / 2};   // just past the cell's drawn edge
    engine->InjectInput({InputKind::PointerDown, gap, {}, 0, ""});
    engine->Step();
    engine->InjectInput({InputKind::PointerUp, gap, {}, 0, ""});
    Frames(2);
    EXPECT_EQ(game->SelectedWord(), 0);
    EXPECT_TRUE(Shows(V().cellPanel));
}

TEST_F(GameBoardTest, BackLeavesForTheLevelsScreen) {
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        Open(0, level, std::vector<LevelLayout>(12, CrossingPair()));
        game->Back();
        Frames(30);
        EXPECT_EQ(engine->ActiveScene(), "LEVELS");
    }
}

}  // namespace
