/*
 * Runs the layout command in-process and the layout maker directly, and checks what comes back for
 * lists that fit and lists that don't. The command tests go through RunTool, read the exit status
 * and both output streams, and feed printed grids back into ReadGridAsset to show that they load.
 * The LayoutMakerTest cases call MakeLayout with generators they seed themselves, so that two
 * requests can be compared on equal random streams. Some lists are made to fail by words that
 * share no letter and so can't cross.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelpackTestSupport.h"
#include "LayoutMaker.h"
#include "crossword/GridAsset.h"

namespace {

using nlohmann::json;

// CATS and ACE share both C and A, but two straight words cross in one cell at most, so one
// crossing is expected. ЁЛКА and КОТ share only К.
TEST(LayoutCommandTest, PrintsThePictureOrTheAsset) {
    ToolRun picture = RunTool({"layout", "--seed", "4", "CATS", "ACE"});
    ASSERT_EQ(picture.status, 0) << picture.err;
    EXPECT_EQ(std::count(picture.out.begin(), picture.out.end(), '\n'), 11);  // 10 rows and the crossings
    EXPECT_NE(picture.out.find("intersections: 1"), std::string::npos);
    EXPECT_EQ(RunTool({"layout", "--seed", "4", "CATS", "ACE"}).out, picture.out);  // a seed repeats

    ToolRun asJson = RunTool({"layout", "--seed", "4", "--json", "ЁЛКА", "КОТ"});
    ASSERT_EQ(asJson.status, 0) << asJson.err;
    Grid grid = ReadGridAsset(asJson.out, "layout output");
    EXPECT_FALSE(grid.level);
    EXPECT_EQ(grid.intersections, 1);
}

TEST(LayoutCommandTest, NamesTheWordsWithoutAPlace) {
    // With no common letter XYZ can't cross ABCD. The message goes to err and out stays empty, so
    // a reader of the output never gets half a layout.
    ToolRun run = RunTool({"layout", "--seed", "1", "ABCD", "XYZ"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("could not place: XYZ"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

TEST(LayoutCommandTest, BatchPrintsOneLinePerList) {
    ScratchFolder folder;
    WriteFile(folder / "lists.txt", "CATS ACE\nABCD XYZ\n\nHOUSE SUN MOUSE\n");
    ToolRun run = RunTool({"layout", "--seed", "2", "--batch", (folder / "lists.txt").string()});
    // Lists without a layout don't fail the batch: the status stays 0 and the null grid tells. A
    // list file that can't be found gives status 1.
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<json> results;
    for (std::string line; std::getline(lines, line);)
        results.push_back(json::parse(line));
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results[0]["grid"].is_object());
    EXPECT_EQ(results[1]["grid"], nullptr);
    EXPECT_EQ(results[1]["badWords"], json({"XYZ"}));
    EXPECT_EQ(results[2]["grid"], nullptr);  // an empty list has no layout
    ASSERT_TRUE(results[3]["grid"].is_object());
    EXPECT_NO_THROW(ReadGridAsset(results[3]["grid"].dump(), "batch line 4"));
    EXPECT_EQ(RunTool({"layout", "--batch", (folder / "missing.txt").string()}).status, 1);
}

TEST(LayoutCommandTest, SearchLaysOutWhatTheRandomTriesMissAndSaysWhenNothingFits) {
    const CommandArgs words = {"BEE", "HONEYPOT", "ANT", "FLOWER", "PEAR"};
    CommandArgs args = {"layout", "--seed", "1", "--search", "--json"};
    args.insert(args.end(), words.begin(), words.end());
    ToolRun found = RunTool(args);
    ASSERT_EQ(found.status, 0) << found.err;
    EXPECT_NO_THROW(ReadGridAsset(found.out, "search"));

    // BAUM has to cross both other words, as STADION and ZUG share no letter. It can meet STADION
    // only at A and ZUG only at U, its second and third letters, which puts the two side by side
    // in neighbouring lines, and the search finds no layout.
    ToolRun none = RunTool({"layout", "--search", "STADION", "BAUM", "ZUG"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("every arrangement was tried"), std::string::npos) << none.err;

    ScratchFolder folder;
    WriteFile(folder / "lists.txt", "STADION BAUM ZUG\nMETLA GUBKA PUZYRKI KOT\n");
    ToolRun batch = RunTool({"layout", "--search", "--batch", (folder / "lists.txt").string()});
    ASSERT_EQ(batch.status, 0) << batch.err;
    std::istringstream lines(batch.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(json::parse(first)["grid"], nullptr);
    EXPECT_NE(json::parse(first)["reason"].get<std::string>().find("every arrangement"), std::string::npos);
    const json laid = json::parse(second);
    ASSERT_TRUE(laid["grid"].is_object()) << second;
    EXPECT_FALSE(laid.contains("reason"));
    // The preferred width: at most 10 columns when the words allow it.
    EXPECT_LE(LayoutWidth(ReadGridAsset(laid["grid"].dump(), "batch")), NARROW_COLUMNS);
}

// Each kind of list without a layout gets its own line with the search's reason
// beside the null grid, and the lists after it are still laid out.
TEST(LayoutCommandTest, BatchSearchGivesEveryListWithoutALayoutItsReason) {
    // The table serves twice: its lists are written to the file in this order, and the output is
    // read back against the same order. The one list that fits comes last, so it also shows that
    // five failures before it don't stop the batch.
    const struct {
        const char* list;
        const char* reason;  // a part of the reason; nullptr: laid out
    } cases[] = {
        {"STADION BAUM ZUG", "every arrangement was tried"},
        {"", "at least two words"},
        {"KATZE", "at least two words"},
        {"ABCD XYZ", "share no letter"},
        {"ABCDEFGHIJKLMNOP ABC", "ABCDEFGHIJKLMNOP has 16 letters"},
        {"ЁЛКА КОТ", nullptr},
    };
    std::string lists;
    for (const auto& c : cases)
        lists += std::string(c.list) + "\n";
    ScratchFolder folder;
    WriteFile(folder / "lists.txt", lists);
    ToolRun run = RunTool({"layout", "--search", "--batch", (folder / "lists.txt").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        const json result = json::parse(line);
        if (!c.reason) {
            EXPECT_TRUE(result["grid"].is_object());
            EXPECT_FALSE(result.contains("reason"));
            continue;
        }
        EXPECT_EQ(result["grid"], nullptr);
        // The key must be asserted first: operator[] on a const json may only be used with a key
        // that exists.
        ASSERT_TRUE(result.contains("reason")) << line;
        EXPECT_NE(result["reason"].get<std::string>().find(c.reason), std::string::npos) << line;
    }
    // Nothing may follow the last result, so the output has exactly one line per list.
    std::string extra;
    EXPECT_FALSE(std::getline(lines, extra)) << extra;
}

}  // namespace

namespace {

TEST(LayoutMakerTest, MoreLayoutsNeverMeanWiderOrFewerCrossings) {
    Log::SetQuiet(true);
    const std::vector<std::vector<std::string>> lists = {
        {"KITCHEN", "ROPE", "MOTHER", "STORM", "BEACH"},
        {"TIGER", "FARMER", "LADDER", "DOLPHIN", "CHEESE", "MOTHER"},
        {"EAGLE", "FATHER", "PLATE", "MOTHER", "CHEESE", "NUMBER"},
    };
    // Gathered over all 30 pairs of list and seed, since a single seed may well give equal
    // crossings for one and eight layouts.
    bool better = false;
    for (const auto& words : lists) {
        for (uint64_t seed = 0; seed < 10; ++seed) {
            // Equal seeds: the first of the eight layouts is the single one.
            Random shared1(seed), order1(seed + 100), shared8(seed), order8(seed + 100);
            LayoutResult one = MakeLayout(words, {100, 1}, shared1, order1);
            LayoutResult eight = MakeLayout(words, {100, 8}, shared8, order8);
            ASSERT_TRUE(one.grid && eight.grid) << words[0] << " " << seed;
            const bool oneNarrow = LayoutWidth(*one.grid) <= NARROW_COLUMNS;
            const bool eightNarrow = LayoutWidth(*eight.grid) <= NARROW_COLUMNS;
            // A narrow layout comes before any wide one, then the most crossings.
            EXPECT_TRUE(eightNarrow || !oneNarrow) << words[0] << " " << seed;
            // Crossings are compared only within the same width class. If the single layout is
            // wide with 5 crossings and the best of eight is narrow with 4, the narrow one rightly
            // wins with fewer.
            if (eightNarrow == oneNarrow) {
                EXPECT_GE(eight.grid->intersections, one.grid->intersections) << words[0] << " " << seed;
            }
            better = better || eight.grid->intersections > one.grid->intersections;
        }
    }
    EXPECT_TRUE(better);  // comparing layouts finds extra crossings on some seed
}

TEST(LayoutMakerTest, TheSearchStepsInForANarrowLayoutOrWhenTheTriesFindNone) {
    Log::SetQuiet(true);
    // With this seed the one random layout is 11 columns wide; a narrow one exists.
    const std::vector<std::string> words{"ВЕНИК", "ГУБКА", "ПУЗЫРЬКИ"};
    LayoutRequest request{200, 1};
    // Drawing numbers advances a generator, so the second call below gets new ones from the same
    // seeds. The two calls then differ in nothing but request.search.
    Random shared(MixSeed(2, 1)), order(MixSeed(2, 2));
    const LayoutResult random = MakeLayout(words, request, shared, order);
    ASSERT_TRUE(random.grid);
    // Guards the premise: if a change to the generator or the placing makes this layout narrow,
    // the fallback has nothing to improve and the test needs another seed.
    ASSERT_GT(LayoutWidth(*random.grid), NARROW_COLUMNS) << "the fixture no longer shows the case";
    request.search = LayoutSearchUse::Fallback;
    Random shared2(MixSeed(2, 1)), order2(MixSeed(2, 2));
    const LayoutResult fallback = MakeLayout(words, request, shared2, order2);
    ASSERT_TRUE(fallback.grid);
    EXPECT_TRUE(fallback.searched);
    EXPECT_LE(LayoutWidth(*fallback.grid), NARROW_COLUMNS);

    // No narrow layout exists: the random tries' wide one is kept.
    const std::vector<std::string> wide{"МЕТЛА", "ГУБКА", "ПУЗЫРЬКИ"};
    Random shared3(5), order3(6);
    const LayoutResult kept = MakeLayout(wide, request, shared3, order3);
    ASSERT_TRUE(kept.grid);
    // The request still asks for Fallback here; searched stays false because the layout returned
    // is the one from the random tries.
    EXPECT_FALSE(kept.searched);
    EXPECT_EQ(LayoutWidth(*kept.grid), 11);

    // One try misses where the search finds; with none at all, its reason.
    request.tries = 1;
    Random shared4(1), order4(2);
    const LayoutResult none = MakeLayout({"STADION", "BAUM", "ZUG"}, request, shared4, order4);
    EXPECT_FALSE(none.grid);
    EXPECT_NE(none.reason.find("every arrangement was tried"), std::string::npos) << none.reason;
}

}  // namespace
