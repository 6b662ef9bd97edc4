/*
 * Checks how grids are stored as JSON assets and read back. SmallLevel builds a valid asset by
 * hand, which the reading tests use whole, trimmed or damaged in one place. The writing tests go
 * the other way: a grid is turned into bytes, compared with the JSON library's own output and, for
 * a generated level, read back and compared cell by cell. Refusals are part of the contract, so
 * the tests also pin the exception type and, for damaged assets, the text that names the broken
 * rule.
 */
#include "crossword/GridAsset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "crossword/Crossword.h"
#include "crossword/GeneratorTestHelpers.h"
#include "engine/Log.h"

namespace {

using nlohmann::json;

TEST(GridTest, ConstructorMakesEmptyPositions) {
    // A row count of zero or less gives no rows at all, whereas zero columns, as below, still
    // gives the rows, each without cells.
    EXPECT_TRUE(Grid(0, 5).rowList.empty());
    EXPECT_TRUE(Grid(-2, 5).rowList.empty());
    Grid noColumns(3, 0);
    ASSERT_EQ(noColumns.RowCount(), 3);
    for (const CrosswordCellRow& row : noColumns.rowList)
        EXPECT_TRUE(row.cells.empty());
    Grid grid(2, 3);
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_FALSE(grid.level);
    EXPECT_EQ(grid.intersections, 0);
    EXPECT_EQ(grid.CellAt(1, 2), nullptr);
}

// A 10 × 14 level: CAT across from (0, 0) and AXE down from its A at (0, 1).
json SmallLevel() {
    // The first three rows are written out by hand and mix the forms an empty position or a
    // missing direction can take; the rest is padding.
    json cells = json::array();
    json row0 = json::array(), row1 = json::array(), row2 = json::array();
    // The start flag is derived from the letter position, so the two agree until a test changes
    // one of them.
    auto node = [](int index, int k) { return json{{"isStartOfWord", k == 0}, {"index", index}, {"indexOfLetter", k}}; };
    row0.push_back({{"letter", "C"}, {"across", {node(0, 0)}}, {"down", nullptr}});
    row0.push_back({{"letter", "A"}, {"across", {node(0, 1)}}, {"down", {node(1, 0)}}});
    row0.push_back({{"letter", "T"}, {"across", {node(0, 2)}}, {"down", json::array()}});
    row1.push_back(nullptr);
    row1.push_back({{"letter", "X"}, {"across", nullptr}, {"down", {node(1, 1)}}});
    row2.push_back({{"letter", nullptr}});                       // null letter: empty
    row2.push_back({{"letter", "E"}, {"down", {node(1, 2)}}});   // missing across: none
    row2.push_back({{"letter", ""}, {"across", json::array()}, {"down", json::array()}});
    json rows = json::array();
    // The loop takes pointers so that the rows themselves are padded, not copies: row0 has 3
    // entries and receives 11 nulls.
    for (json* row : {&row0, &row1, &row2}) {
        while (row->size() < 14)
            row->push_back(nullptr);
        rows.push_back({{"cells", *row}});
    }
    while (rows.size() < 10)
        rows.push_back({{"cells", json::array({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr})}});
    // The level's words are in lower case and the grid's letters in capitals, and the reader has
    // to accept them as the same words. The crossing count of 1 is the A at (0, 1).
    return {{"level", {{"words", {{{"word", "cat"}}, {{"word", "axe"}, {"openedIndexes", {0, 2}}}}}}},
            {"rowList", rows},
            {"intersections", 1}};
}

TEST(GridAssetTest, ReadsTheSmallLevelWithEveryFormOfEmptyPosition) {
    Grid grid = ReadGridAsset(SmallLevel().dump(), "small");
    ASSERT_TRUE(grid.level);
    ASSERT_EQ(grid.level->words.size(), 2u);
    // AXE has opened positions and CAT has no such key; a missing list must stay missing and not
    // turn into an empty one.
    EXPECT_EQ(grid.level->words[1].openedIndexes, (std::vector<int32_t>{0, 2}));
    EXPECT_FALSE(grid.level->words[0].openedIndexes);
    EXPECT_EQ(grid.intersections, 1);
    EXPECT_EQ(grid.CellAt(1, 0), nullptr);  // null position
    EXPECT_EQ(grid.CellAt(2, 0), nullptr);  // null letter
    EXPECT_EQ(grid.CellAt(2, 2), nullptr);  // empty letter
    const CrosswordCell* a = grid.CellAt(0, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Across()->indexOfLetter, 1);
    EXPECT_EQ(a->Down()->indexOfLetter, 0);
    EXPECT_EQ(grid.CellAt(0, 0)->Down(), nullptr);  // null list
    EXPECT_EQ(grid.CellAt(0, 2)->Down(), nullptr);  // empty list
    auto words = PlacedWords(grid);
    EXPECT_EQ(words[0].spelled, "CAT");
    EXPECT_EQ(words[1].spelled, "AXE");
}

TEST(GridAssetTest, GeneratedLevelsSurviveWritingAndReading) {
    Log::SetQuiet(true);
    Random shared(3), order(4);
    Crossword generator({"ЁЛКА", "КОТ", "ЛОДКА"}, shared, order);
    std::optional<Grid> grid = generator.GetGridWithMaximizedIntersections(50);
    // The log is restored before the first ASSERT, which returns from the test when it fails and
    // would otherwise leave the log quiet for later tests.
    Log::SetQuiet(false);
    ASSERT_TRUE(grid);
    // The three words cover a missing list, a list with one position and an empty list. They
    // follow the generator's input order, because word numbers do.
    grid->level = Level{{{"ёлка", std::nullopt}, {"кот", std::vector<int32_t>{1}}, {"лодка", std::vector<int32_t>{}}}};
    // Empties the corner whatever the layout put there, for the check below that an empty position
    // is written as null.
    grid->rowList[0].cells[0] = nullptr;
    const std::string bytes = WriteGridAsset(*grid);
    Grid back = ReadGridAsset(bytes, "round trip");
    EXPECT_EQ(back.level, grid->level);
    EXPECT_EQ(back.intersections, grid->intersections);
    EXPECT_EQ(PlacedWords(back).size(), 3u);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 14; ++c) {
            const CrosswordCell* want = grid->CellAt(r, c);
            const CrosswordCell* got = back.CellAt(r, c);
            // Stops at the first position that is filled on one side only, since the comparisons
            // below dereference both pointers.
            ASSERT_EQ(want == nullptr, got == nullptr) << r << "," << c;
            if (!want)
                continue;
            EXPECT_EQ(got->letter, want->letter);
            EXPECT_EQ(got->across, want->across);
            EXPECT_EQ(got->down, want->down);
        }
    EXPECT_EQ(WriteGridAsset(back), bytes);  // the stored form is stable
    // ... and is the JSON library's own form of the document, byte for byte,
    // which the archives have always held.
    EXPECT_EQ(nlohmann::ordered_json::parse(bytes).dump(), bytes);
    EXPECT_EQ(json::parse(bytes).at("rowList").at(0).at("cells").at(0), nullptr);
    EXPECT_EQ(bytes.find("highlighted"), std::string::npos);
}

// Letters are copied straight into the asset when nothing in them needs
// escaping; every letter must still come out as the JSON library writes it,
// and bytes that are not UTF-8 must be refused, never stored.
TEST(GridAssetTest, LettersAreWrittenAsTheJsonLibraryWritesThem) {
    // Puts the letter into a single cell as word 0, letter 0. These grids are only written, never
    // passed to ReadGridAsset, so they need not hold a playable layout.
    auto gridWith = [](const std::string& letter) {
        Grid grid(10, 14);
        auto cell = std::make_shared<CrosswordCell>(letter);
        cell->across = std::vector<CrosswordCellNode>{{true, 0, 0}};
        grid.rowList[0].cells[0] = cell;
        return grid;
    };
    // The quote, the backslash and the newline need a JSON escape, plain letters do not, and the
    // last entry has an escape in the middle of plain text.
    for (const char* letter : {"A", "Ё", "ß", "\xF0\x9D\x94\xB8", "\xEF\xBF\xBD", "\x7F", "\"", "\\", "\n", "\x01",
                               "a\"b"}) {
        SCOPED_TRACE(letter);
        const std::string bytes = WriteGridAsset(gridWith(letter));
        // The expected text also fixes the layout of a cell: letter is its first key, with no
        // spaces, and another key follows.
        EXPECT_NE(bytes.find("{\"letter\":" + nlohmann::ordered_json(letter).dump() + ","), std::string::npos) << bytes;
        EXPECT_EQ(nlohmann::ordered_json::parse(bytes).dump(), bytes);
    }
    // The last entry begins with a good letter, so a check of the first byte alone would let it
    // through.
    for (const char* notUtf8 : {"\xFF", "\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "A\x80"}) {
        SCOPED_TRACE(notUtf8);
        EXPECT_THROW(WriteGridAsset(gridWith(notUtf8)), nlohmann::json::exception);
    }
}

TEST(GridAssetTest, LayoutsWithoutALevelReadBack) {
    json asset = SmallLevel();
    asset["level"] = nullptr;
    EXPECT_FALSE(ReadGridAsset(asset.dump(), "layout").level);
    asset.erase("level");
    // The crossing at (0, 1) is still in the grid, yet the count reads as 0: a missing number is
    // not worked out from the cells.
    asset.erase("intersections");
    EXPECT_EQ(ReadGridAsset(asset.dump(), "layout").intersections, 0);
}

// damage is a plain function pointer, to which the lambdas below convert only as long as they
// capture nothing. message is a piece of the expected error text, not the whole.
struct BrokenCase {
    const char* name;
    void (*damage)(json&);
    const char* message;
};

// Returns a reference, so the damage functions edit the asset in place. Subscripting a non-const
// json adds a missing key as null, so a mistyped key would alter the asset without any error.
json& Cell(json& asset, int r, int c) { return asset["rowList"][r]["cells"][c]; }

TEST(GridAssetTest, DamagedAssetsAreRefusedNamingTheRule) {
    // The messages follow from the edits. Changing the E of AXE from position 2 to 3 leaves 0, 1,
    // 3, a gap. Moving that E from (2, 1) to (3, 1) leaves the positions complete, so only its
    // place in the column gives it away.
    const BrokenCase cases[] = {
        {"short row", [](json& a) { a["rowList"][3]["cells"].erase(0); }, "row 3 has 13 positions, row 0 has 14"},
        {"nine rows", [](json& a) { a["rowList"].erase(9); }, "the grid is 9 × 14, not 10 × 14"},
        {"gap in letter positions", [](json& a) { Cell(a, 2, 1)["down"][0]["indexOfLetter"] = 3; },
         "word 1 has letter positions 0, 1, 3"},
        {"letter out of line", [](json& a) { Cell(a, 3, 1) = Cell(a, 2, 1); Cell(a, 2, 1) = nullptr; },
         "word 1 letter 2 is at (3, 1)"},
        {"two across nodes", [](json& a) { Cell(a, 0, 0)["across"].push_back(Cell(a, 0, 0)["across"][0]); },
         "cell (0, 0) has more than one node in one direction"},
        {"cell in no word", [](json& a) { Cell(a, 5, 5) = {{"letter", "Q"}}; }, "cell (5, 5) belongs to no word"},
        {"word both ways",
         [](json& a) { Cell(a, 1, 1)["across"] = Cell(a, 1, 1)["down"]; Cell(a, 1, 1)["down"] = nullptr; },
         "word 1 runs both across and down"},
        {"start flag", [](json& a) { Cell(a, 0, 2)["across"][0]["isStartOfWord"] = true; }, "has isStartOfWord true"},
        {"skipped word number",
         [](json& a) {
             // Renumbers all of AXE from 1 to 2, so the word itself stays whole and the grid holds
             // words 0 and 2.
             for (int r = 0; r < 3; ++r)
                 if (Cell(a, r, 1).is_object() && Cell(a, r, 1)["down"].is_array())
                     Cell(a, r, 1)["down"][0]["index"] = 2;
         },
         "word numbers skip 1"},
        {"two letters in a cell", [](json& a) { Cell(a, 1, 1)["letter"] = "XY"; }, "holds \"XY\", not one letter"},
        {"level spells otherwise", [](json& a) { a["level"]["words"][0]["word"] = "cot"; }, "word 0 spells \"CAT\""},
        {"level has more words", [](json& a) { a["level"]["words"].push_back({{"word", "ox"}}); },
         "the grid has 2 words, its level 3"},
        {"opened position outside the word", [](json& a) { a["level"]["words"][1]["openedIndexes"] = {3}; },
         "word 1 opens letter position 3 of 3"},
        {"index is text", [](json& a) { Cell(a, 0, 0)["across"][0]["index"] = "0"; },
         "rowList[0].cells[0].across[0].index is not a whole number"},
        {"index too large", [](json& a) { Cell(a, 0, 0)["across"][0]["index"] = 1LL << 40; }, "is out of range"},
        {"cells not a list", [](json& a) { a["rowList"][0]["cells"] = 5; }, "rowList[0].cells is not a list"},
        {"no rows", [](json& a) { a.erase("rowList"); }, "has no rowList"},
        {"word without text", [](json& a) { a["level"]["words"][0].erase("word"); }, "level.words[0] has no word"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one case's damage does not carry over to the next.
        json asset = SmallLevel();
        c.damage(asset);
        // The message is needed as well as the type, hence a try block instead of EXPECT_THROW.
        // ADD_FAILURE is reached only when nothing was thrown.
        try {
            ReadGridAsset(asset.dump(), "assets/content/0/1/en.asset");
            ADD_FAILURE() << "accepted";
        } catch (const GridAssetError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the asset's name.
            EXPECT_EQ(message.rfind("assets/content/0/1/en.asset: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

TEST(GridAssetTest, NonJsonIsRefused) {
    // The list and the null are valid JSON but not objects. They must fail with the same
    // GridAssetError as the broken texts, so callers have one type to catch.
    for (const char* bytes : {"", "{", "[1,2]", "\xff\xfe", "null"}) {
        SCOPED_TRACE(bytes);
        EXPECT_THROW(ReadGridAsset(bytes, "x"), GridAssetError);
    }
    // A downloaded grid of 5,000 nested brackets, or one padded to megabytes, is
    // refused before it is parsed.
    const std::pair<std::string, const char*> hostile[] = {
        {"{\"rowList\":" + std::string(5000, '[') + std::string(5000, ']') + "}", "x: nested deeper than"},
        {"{\"rowList\": []" + std::string(MAX_GRID_ASSET_BYTES, ' ') + "}", "x: larger than"},
    };
    // Both texts are well-formed JSON, with matching brackets and harmless spaces, so depth and
    // size have to be the reasons given. The padding alone equals the limit, and the characters
    // around it push the text over.
    for (const auto& [bytes, message] : hostile) {
        try {
            ReadGridAsset(bytes, "x");
            ADD_FAILURE() << message;
        } catch (const GridAssetError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
