/*
 * Checks the crossword generator from single placements up to whole runs. The placement tests put
 * words at fixed cells of the working grid and ask where a further word may go. The run tests
 * build a generator from a word list and two random sources, shared and order, and read the
 * finished grid back through helpers such as PlacedWords and OccupiedBox. Scripted sources fix a
 * draw where the outcome hangs on it, and seeded ones repeat a check over many runs. The last test
 * draws random lists from a vocabulary and holds each resulting layout to the grid invariants.
 */
#include "crossword/Crossword.h"

#include <gtest/gtest.h>

#include "crossword/CrosswordUtils.h"
#include "crossword/GridInvariants.h"
#include "crossword/GeneratorTestHelpers.h"
#include "engine/Log.h"

namespace {

// Quiets the log for the length of a test. A derived fixture that overrides SetUp has to call this
// one as well, as PlacementTest does.
class CrosswordTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
};

// --- placement rules on a hand-made working grid -----------------------------

// CATS across at row 25, columns 20 to 23 of the working grid.
class PlacementTest : public CrosswordTest {
protected:
    // Members are initialised in the order of their declaration, so both sources must stay above
    // generator, whose initialiser uses them.
    ScriptedRandom shared, order;
    Crossword generator{{"CATS"}, shared, order};
    void SetUp() override {
        CrosswordTest::SetUp();
        generator.PlaceWordAt(WordElement("CATS", 0), 0, 25, 20, "across");
    }
};

// The expected value is -1 for a refused place, 0 where no letter is shared and 1 for one
// crossing. An unknown direction and an empty word also answer 0.
struct PlacementCase {
    const char* name;
    const char* word;
    int row, col;
    const char* direction;
    int expected;
};

// ACE down from (25, 21) lays its A on the A of CATS, and at such a shared cell the occupied
// neighbours C and T do not count against it. ACE across from (26, 24) meets the S at (25, 23)
// only corner to corner, which is not touching. ACE down from row 48 would need rows 48 to 50, and
// row 50 is off the grid.
TEST_F(PlacementTest, CanPlaceWordAtFollowsTheTouchingRules) {
    const PlacementCase cases[] = {
        {"down through A, beside occupied C and T", "ACE", 25, 21, "down", 1},
        {"down ending on the S", "BUS", 23, 23, "down", 1},
        {"across in the row below, under CATS", "ACE", 26, 20, "across", -1},
        {"across in the row above, over CATS", "ACE", 24, 22, "across", -1},
        {"across in the row below, past CATS", "ACE", 26, 24, "across", 0},
        {"across just after CATS", "SEA", 25, 24, "across", -1},
        {"across ending just before CATS", "SEA", 25, 17, "across", -1},
        {"down just below the A of CATS", "ACE", 26, 21, "down", -1},
        {"down over a different letter", "BOX", 25, 20, "down", -1},
        {"down off the bottom edge", "ACE", 48, 5, "down", -1},
        {"across off the right edge", "ACE", 5, 48, "across", -1},
        {"row outside the grid", "ACE", -1, 5, "across", -1},
        {"column outside the grid", "ACE", 5, 50, "down", -1},
        {"unknown direction", "ACE", 5, 5, "sideways", 0},
        {"empty word", "", 5, 5, "across", 0},
    };
    // The cases all ask the same generator, so they depend on CanPlaceWordAt leaving the grid as
    // it was.
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(generator.CanPlaceWordAt(std::string(c.word), c.row, c.col, c.direction), c.expected);
    }
}

TEST_F(PlacementTest, AWordCannotRunAlongAWordOfItsOwnDirection) {
    // BOAT across, TO down from its T; TOE laid down over TO would take over
    // TO's nodes and TO would vanish from the grid.
    ScriptedRandom s, o;
    Crossword boat({"BOAT", "TO", "TOE"}, s, o);
    boat.PlaceWordAt(WordElement("BOAT", 0), 0, 25, 20, "across");
    ASSERT_EQ(boat.CanPlaceWordAt(std::string("TO"), 25, 23, "down"), 1);
    boat.PlaceWordAt(WordElement("TO", 1), 1, 25, 23, "down");
    // TOE would cover T at (25, 23) and O at (26, 23), which TO already holds in the down
    // direction. From (24, 21) the same word meets the O of BOAT at (25, 21), where no down word
    // runs, and counts one crossing.
    EXPECT_EQ(boat.CanPlaceWordAt(std::string("TOE"), 25, 23, "down"), -1);
    // Crossing TO at right angles stays allowed.
    EXPECT_EQ(boat.CanPlaceWordAt(std::string("TOE"), 24, 21, "down"), 1);
}

// ACE goes down through the A that CATS has already placed, so the second write must add a down
// node to the existing cell instead of replacing it.
TEST_F(PlacementTest, AddCellToGridKeepsLettersAndIndexesCellsOnce) {
    generator.PlaceWordAt(WordElement("ACE", 1), 1, 25, 21, "down");
    // CellAt gives a raw pointer, so the grid is kept in a local that holds the cells while
    // crossing is read.
    const Grid working = generator.WorkingGrid();
    const CrosswordCell* crossing = working.CellAt(25, 21);
    ASSERT_NE(crossing, nullptr);
    EXPECT_EQ(crossing->letter, "A");
    // The node arguments are start flag, word number and letter position: this A is letter 1 of
    // word 0 and letter 0, the start, of word 1.
    EXPECT_EQ(*crossing->Across(), CrosswordCellNode(false, 0, 1));
    EXPECT_EQ(*crossing->Down(), CrosswordCellNode(true, 1, 0));
    EXPECT_EQ(generator.CellsWithLetter("A").size(), 1u);  // the shared cell is listed once
    EXPECT_EQ(generator.CellsWithLetter("C"), (std::vector<RowColumnPair>{{25, 20}, {26, 21}}));
    // Grid and letter index have to be emptied together, or the index would list cells that no
    // longer hold a letter.
    generator.Clear();
    EXPECT_EQ(generator.WorkingGrid().CellAt(25, 21), nullptr);
    EXPECT_TRUE(generator.LetterIndexEmpty());
}

TEST(CrosswordUtilsTest, ShuffleSortsByKeyAndKeepsTiesInOrder) {
    // The keys go to the elements in order: a and b tie at 5, c gets 1 and d gets 99. A sort that
    // is not stable could swap a and b.
    ScriptedRandom keys{5, 5, 1, 99};
    EXPECT_EQ(CrosswordUtils::Shuffle(std::vector<char>{'a', 'b', 'c', 'd'}, keys),
              (std::vector<char>{'c', 'a', 'b', 'd'}));
}

// --- centring ---------------------------------------------------------------

TEST(NormalizeGridTest, CentresWithTheOddMarginAtBottomAndRight) {
    // Half the spare space, rounded down, goes above and to the left: 3 rows in 10 leave 7, so top
    // is 3 with 4 below, and 5 columns in 14 leave 9, so left is 4 with 5 to the right.
    struct Case { int rows, cols, top, left; };
    const Case cases[] = {{3, 5, 3, 4}, {3, 4, 3, 5}, {9, 13, 0, 0}, {10, 14, 0, 0}, {1, 1, 4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
        Grid layout(c.rows, c.cols);
        layout.rowList[0].cells[0] = std::make_shared<CrosswordCell>("A");
        // In the 1 x 1 case both corners are the same position, so Z replaces A and the checks
        // below read that one cell twice.
        layout.rowList[c.rows - 1].cells[c.cols - 1] = std::make_shared<CrosswordCell>("Z");
        layout.intersections = 3;
        Grid out = Crossword::NormalizeGrid(layout);
        ASSERT_EQ(out.RowCount(), 10);
        ASSERT_EQ(out.ColumnCount(), 14);
        EXPECT_EQ(out.intersections, 3);
        EXPECT_EQ(out.CellAt(c.top, c.left), layout.rowList[0].cells[0].get());  // same cell object
        ASSERT_NE(out.CellAt(c.top + c.rows - 1, c.left + c.cols - 1), nullptr);
        EXPECT_EQ(out.CellAt(c.top + c.rows - 1, c.left + c.cols - 1)->letter, "Z");
    }
}

// --- whole runs ---------------------------------------------------------------

TEST_F(CrosswordTest, CatsAndAceCrossOnceInsideTheCentre) {
    for (uint64_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        Random shared(seed), order(seed + 1000);
        Crossword generator({"ACE", "CATS"}, shared, order);
        std::optional<Grid> grid = generator.GetGridWithMaximizedIntersections(10);
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->RowCount(), 10);
        EXPECT_EQ(grid->ColumnCount(), 14);
        EXPECT_EQ(grid->intersections, 1);
        auto words = PlacedWords(*grid);
        EXPECT_EQ(words[0].spelled, "ACE");
        EXPECT_EQ(words[1].spelled, "CATS");  // word numbers follow the input order
        EXPECT_NE(words[0].down, words[1].down);
        // Whether the words meet at A or at C, the layout is 3 by 4 or 4 by 3. With CATS across, 3
        // rows and 4 columns start at row 3, column 5 and end at row 5, column 8; with CATS down
        // they end at row 6, column 7.
        CellBox box = OccupiedBox(*grid);
        EXPECT_EQ(box.top, 3);
        EXPECT_EQ(box.left, 5);
        const bool catsAcross = !words[1].down;
        EXPECT_EQ(box.bottom, catsAcross ? 5 : 6);
        EXPECT_EQ(box.right, catsAcross ? 8 : 7);
    }
}

TEST_F(CrosswordTest, ListsWithoutALayoutGiveNull) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::vector<std::string> badWords;  // after GetGrid
    };
    const std::string tooLong(51, 'A');
    const Case cases[] = {
        {"one word", {"CATS"}, {}},
        {"no common letter", {"ABCD", "XYZ"}, {"XYZ"}},
        {"first word longer than the working grid", {tooLong, "AB"}, {tooLong}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Random shared(7), order(8);
        Crossword generator(c.words, shared, order);
        EXPECT_FALSE(generator.GetGrid(5));
        // Collected before the second search runs, because the table describes the state after
        // GetGrid. For the overlong first word only that word is listed, not AB.
        std::vector<std::string> bad;
        for (const WordElement& w : generator.badWords)
            bad.push_back(w.word);
        EXPECT_EQ(bad, c.badWords);
        EXPECT_FALSE(generator.GetGridWithMaximizedIntersections(5));
        // Five failed tries leave the counter one past the last try, and the five made by GetGrid
        // are not added in.
        EXPECT_EQ(generator.tryBuildCount, 6);
    }
}

TEST_F(CrosswordTest, ZeroTriesGiveNullWithoutATry) {
    // A try would draw the first word's direction from this single value, so finding it unused
    // shows that no try began.
    ScriptedRandom shared{1}, order;
    Crossword generator({"CATS", "ACE"}, shared, order);
    EXPECT_FALSE(generator.GetGridWithMaximizedIntersections(0));
    EXPECT_EQ(generator.tryBuildCount, 1);
    EXPECT_EQ(shared.Remaining(), 1u);  // no direction was drawn
    EXPECT_FALSE(generator.GetGrid(0));
}

// The first word's direction is scripted: 0 across, 1 down.
TEST_F(CrosswordTest, BoundingBoxDecidesWhetherALayoutFits) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        int direction;
        bool fits;
        // A top of -1 leaves the row unchecked. Cases that do not fit never reach these numbers.
        int top, left, rows, cols;
    };
    const Case cases[] = {
        {"11 rows high, 3 wide", {"ELEPHANTINE", "TEN"}, 1, false, 0, 0, 0, 0},
        {"the same words lying across", {"ELEPHANTINE", "TEN"}, 0, true, -1, 1, 3, 11},
        {"3 x 5 sits in rows 3-5, columns 4-8", {"HOUSE", "SUN"}, 0, true, 3, 4, 3, 5},
        {"10 x 14 fills the grid", {"ABCDEFGHIJKLMN", "NOPQRSTUVW"}, 0, true, 0, 0, 10, 14},
        {"15 letters never fit", {"ABCDEFGHIJKLMNO", "OX"}, 0, false, 0, 0, 0, 0},
    };
    // Abandoning a try early may save work but must not change which layouts fit, so both settings
    // face the same table.
    for (bool stopEarly : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (stopEarly ? ", abandoning early" : ""));
            ScriptedRandom shared{c.direction}, order;
            Crossword generator(c.words, shared, order);
            generator.stopOversizedTries = stopEarly;
            // One try only, so the scripted direction decides the result and no later try can make
            // up for it.
            std::optional<Grid> grid = generator.GetGrid(1);
            ASSERT_EQ(grid.has_value(), c.fits);
            if (!c.fits) {
                EXPECT_FALSE(generator.badWords.empty());
                continue;
            }
            CellBox box = OccupiedBox(*grid);
            if (c.top >= 0) {
                EXPECT_EQ(box.top, c.top);
            }
            EXPECT_EQ(box.left, c.left);
            // The box edges are inclusive, hence the + 1: rows 3 to 5 are 3 rows.
            EXPECT_EQ(box.bottom - box.top + 1, c.rows);
            EXPECT_EQ(box.right - box.left + 1, c.cols);
        }
    }
}

TEST_F(CrosswordTest, WordsWaitForALaterPassUntilTheyCanCross) {
    // DOG crosses only GOAT, which itself needs the first word: whichever order
    // the pass takes, DOG is placed, at the latest in the second pass.
    for (uint64_t seed = 0; seed < 30; ++seed) {
        // MAST shares A and T with GOAT but nothing with DOG, so a DOG taken before GOAT has no
        // cell to cross.
        Random shared(seed), order(seed * 31 + 5);
        Crossword generator({"MAST", "GOAT", "DOG"}, shared, order);
        ASSERT_TRUE(generator.GetGrid(3)) << seed;
    }
}

// --- the property over many random lists --------------------------------------

TEST_F(CrosswordTest, EveryLayoutKeepsTheInvariantsAndSpellsItsWords) {
    // Some words are contained in others, as TO in TOE and ONE in TONE, which tempts the generator
    // to lay one over another. The Cyrillic words share no letter with the Latin ones, so a list
    // that mixes them has no layout.
    const std::vector<std::string> vocabulary = {
        "CAT", "TABLE", "ORANGE", "HOUSE", "GARDEN", "TREE", "APPLE", "WINDOW", "DOOR", "MOUSE", "SUN",
        "BANANA", "TOMATO", "RIVER", "BOAT", "TO", "TOE", "TOAST", "ЁЛКА", "КОТ", "ЛОДКА", "ÄPFEL", "FELD",
        "STRAWBERRY", "TENT", "NOTE", "TONE", "ONE", "EON"};
    int layouts = 0;
    for (uint64_t seed = 0; seed < 400; ++seed) {
        Random pick(seed);
        std::vector<std::string> words;
        // Range leaves out its upper bound, as the index drawn below requires, so a list has 2 to
        // 7 words.
        const int count = pick.Range(2, 8);
        while (static_cast<int>(words.size()) < count) {
            const std::string& w = vocabulary[static_cast<size_t>(pick.Range(0, static_cast<int>(vocabulary.size())))];
            if (std::find(words.begin(), words.end(), w) == words.end())
                words.push_back(w);
        }
        // Odd seeds for one source and even for the other keep the two from starting alike: seed 5
        // gives 11 and 12.
        Random shared(seed * 2 + 1), order(seed * 2 + 2);
        Crossword generator(words, shared, order);
        generator.stopOversizedTries = seed % 2 == 0;
        std::optional<Grid> grid = generator.GetGridWithMaximizedIntersections(20);
        // No layout is a legitimate answer for a random list. The count after the loop keeps the
        // test from passing on skipped lists alone.
        if (!grid)
            continue;
        ++layouts;
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_NO_THROW(CheckGridInvariants(*grid, "layout"));
        EXPECT_TRUE(RunsAreWords(*grid));
        auto placed = PlacedWords(*grid);
        ASSERT_EQ(placed.size(), words.size());
        for (size_t i = 0; i < words.size(); ++i)
            EXPECT_EQ(placed[static_cast<int>(i)].spelled, words[i]);
        EXPECT_EQ(grid->intersections, CrossingCells(*grid));
        // Joining n words into one connected layout takes at least n - 1 crossings; extra ones
        // close loops.
        EXPECT_GE(grid->intersections, static_cast<int>(words.size()) - 1);
    }
    EXPECT_GT(layouts, 200);  // the vocabulary shares letters: most lists lay out
}

}  // namespace
