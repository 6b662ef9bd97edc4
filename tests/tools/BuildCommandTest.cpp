#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelpackTestSupport.h"
#include "crossword/GridAsset.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/services/AssetArchive.h"

namespace {

// The start of a 96 x 96 JPEG: enough for the check, which reads the size from the frame header.
const std::string TINY_JPEG("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x60\x00\x60\x01\x01\x11\x00", 15);

using nlohmann::json;
namespace fs = std::filesystem;

TEST(BuildCommandTest, FixturesBuildIntoSoundReproducibleArchives) {
    ScratchFolder first, second, alone;
    ToolRun built = RunTool({"build", FIXTURE_SOURCES.string(), first.Path().string()});
    ASSERT_EQ(built.status, 0) << built.err;
    ASSERT_EQ(RunTool({"build", FIXTURE_SOURCES.string(), second.Path().string()}).status, 0);
    ASSERT_EQ(RunTool({"build", FIXTURE_SOURCES.string(), alone.Path().string(), "--sets", "1-1"}).status, 0);
    for (const char* name : {"levels0", "levels1"})
        EXPECT_EQ(ReadFile(first / name), ReadFile(second / name)) << name;
    EXPECT_EQ(ReadFile(first / "levels1"), ReadFile(alone / "levels1"));  // a set alone comes out the same
    EXPECT_FALSE(fs::exists(alone / "levels0"));

    ToolRun checked = RunTool({"check", (first / "levels0").string(), (first / "levels1").string()});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_NE(checked.out.find("levels1: 3 levels, 15 grids: sound"), std::string::npos) << checked.out;

    // Another seed lays the grids out differently, still soundly.
    ScratchFolder other;
    ASSERT_EQ(RunTool({"build", FIXTURE_SOURCES.string(), other.Path().string(), "--seed", "9"}).status, 0);
    EXPECT_NE(ReadFile(other / "levels0"), ReadFile(first / "levels0"));
    EXPECT_EQ(RunTool({"check", (other / "levels0").string()}).status, 0);
}

TEST(BuildCommandTest, ArchivesDoNotDependOnTheTimeZone) {
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    std::string bytes[2];
    const char* zones[2] = {"UTC0", "NZST-12"};
    for (int i = 0; i < 2; ++i) {
        setenv("TZ", zones[i], 1);
        tzset();
        ScratchFolder out;
        ASSERT_EQ(RunTool({"build", FIXTURE_SOURCES.string(), out.Path().string(), "--sets", "0"}).status, 0);
        bytes[i] = ReadFile(out / "levels0");
    }
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_FALSE(bytes[0].empty());
    EXPECT_EQ(bytes[0], bytes[1]);
}

TEST(BuildCommandTest, ArchivesHoldTheAnswersAsTheBoardUsesThem) {
    ScratchFolder out;
    ASSERT_EQ(RunTool({"build", FIXTURE_SOURCES.string(), out.Path().string()}).status, 0);
    AssetArchive archive(out / "levels0");
    EXPECT_EQ(archive.EntryNames().size(), 3u * 6u);
    Grid en = ReadGridAsset(archive.LoadText(LevelAssetName(0, 1, "en")), "en");
    ASSERT_TRUE(en.level);
    ASSERT_EQ(en.level->words.size(), 3u);
    EXPECT_EQ(en.level->words[0].word, "ICE CREAM");  // upper-cased, space kept
    Grid ua = ReadGridAsset(archive.LoadText(LevelAssetName(0, 1, "ua")), "ua");
    EXPECT_EQ(ua.level->words[0].word, "МОРОЗИВО");
    Grid horse = ReadGridAsset(archive.LoadText(LevelAssetName(0, 0, "en")), "en");
    EXPECT_EQ(horse.level->words[2].openedIndexes, (std::vector<int32_t>{0}));
    EXPECT_FALSE(horse.level->words[0].openedIndexes);
    EXPECT_GE(horse.intersections, 2);
    EXPECT_EQ(archive.LoadBytes(LevelPictureName(0, 2)).size(),
              ReadFile(FIXTURE_SOURCES / "pictures/set0/level2.jpg").size());
}

// A one-level set whose answers each case changes.
json OneLevel() {
    return {{"set", 0},
            {"levels",
             {{{"picture", "pic.jpg"},
               {"answers",
                {{"en", {"CATS", "ACE"}},
                 {"ru", {"КОТ", "ТОК"}},
                 {"de", {"KATZE", "ZEIT"}},
                 {"es", {"GATO", "TOGA"}},
                 {"ua", {"КІТ", "ТІК"}}}}}}}};
}

struct RefusalCase {
    const char* name;
    void (*change)(json& source, const fs::path& folder);
    const char* where;
    const char* message;
};

void SetAnswers(json& s, const char* language, json answers) { s["levels"][0]["answers"][language] = answers; }

TEST(BuildCommandTest, RefusesFaultySourcesNamingWhereAndWhy) {
    const RefusalCase cases[] = {
        {"layout impossible", [](json& s, const fs::path&) { SetAnswers(s, "en", {"ABC", "XYZ"}); }, "level 0, en",
         "cannot be laid out within 10 × 14 in 200 tries; could not place XYZ"},
        {"letter outside the alphabet", [](json& s, const fs::path&) { SetAnswers(s, "es", {"NIÑO", "NIDO"}); },
         "level 0, es", "\"NIÑO\" has letters outside the es alphabet: Ñ"},
        {"Ukrainian has no Ы", [](json& s, const fs::path&) { SetAnswers(s, "ua", {"СИР", "СЫР"}); }, "level 0, ua",
         "outside the ua alphabet: Ы"},
        {"accented English", [](json& s, const fs::path&) { SetAnswers(s, "en", {"café", "ACE"}); }, "level 0, en",
         "outside the en alphabet: É"},
        {"sixteen letters",
         [](json& s, const fs::path&) { SetAnswers(s, "en", {"INCOMPREHENSIBLE", "BE"}); }, "level 0, en",
         "has 16 letters, more than 14"},
        {"upper-casing adds a letter", [](json& s, const fs::path&) { SetAnswers(s, "de", {"straße", "STERN"}); },
         "level 0, de", "\"straße\" upper-cases to \"STRASSE\", 6 letters become 7"},
        {"repeated answer", [](json& s, const fs::path&) { SetAnswers(s, "en", {"CATS", "ACE", "ace"}); },
         "level 0, en", "answer \"ace\" is repeated"},
        {"repeated answer apart from its space", [](json& s, const fs::path&) { SetAnswers(s, "en", {"ICE CREAM", "ICECREAM"}); },
         "level 0, en", "answer \"ICECREAM\" is repeated"},
        {"one answer", [](json& s, const fs::path&) { SetAnswers(s, "ru", {"КОТ"}); }, "level 0, ru",
         "at least two answers"},
        {"double space", [](json& s, const fs::path&) { SetAnswers(s, "en", {"ICE  CREAM", "ACE"}); }, "level 0, en",
         "single spaces between its parts"},
        {"opened position past the word",
         [](json& s, const fs::path&) { SetAnswers(s, "en", {"CATS", {{"word", "ACE"}, {"openedIndexes", {3}}}}); },
         "level 0, en", "openedIndexes [3]"},
        {"missing language", [](json& s, const fs::path&) { s["levels"][0]["answers"].erase("ua"); }, "level 0, ua",
         "no answers"},
        {"unknown language", [](json& s, const fs::path&) { SetAnswers(s, "fr", {"CHAT", "THE"}); }, "level 0",
         "unknown language \"fr\""},
        {"no picture", [](json& s, const fs::path&) { s["levels"][0].erase("picture"); }, "level 0",
         "the level has no picture"},
        {"picture file missing", [](json& s, const fs::path&) { s["levels"][0]["picture"] = "gone.jpg"; }, "level 0",
         "gone.jpg cannot be read"},
        {"picture not a JPEG", [](json&, const fs::path& f) { WriteFile(f / "pic.jpg", "\x89PNG"); }, "level 0",
         "is not a JPEG file"},
        {"set number differs from the file name", [](json& s, const fs::path&) { s["set"] = 4; }, "set 0",
         "\"set\" must be 0"},
        {"thirteen levels",
         [](json& s, const fs::path&) {
             while (s["levels"].size() < 13)
                 s["levels"].push_back(s["levels"][0]);
         },
         "set 0", "\"levels\" must list 1 to 12 levels"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder sources, out;
        WriteFile(sources / "pic.jpg", TINY_JPEG);
        json source = OneLevel();
        c.change(source, sources.Path());
        WriteFile(sources / "set0.json", source.dump());
        ToolRun run = RunTool({"build", sources.Path().string(), (out / "assets").string()});
        EXPECT_EQ(run.status, 1);
        const std::string where = (sources / "set0.json").string() + ": set 0" +
                                  (std::string(c.where) == "set 0" ? ": " : ", " + std::string(c.where) + ": ");
        EXPECT_NE(run.err.find(where), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out / "assets")) << "nothing is written";
    }
}

TEST(BuildCommandTest, TheUnchangedOneLevelSetBuilds) {
    // The refusals above come from their one change, not from the base source.
    ScratchFolder sources, out;
    WriteFile(sources / "pic.jpg", TINY_JPEG);
    json source = OneLevel();
    // Letters typed as a base letter and a combining mark count as one letter.
    source["levels"][0]["answers"]["ru"] = {"\xD0\x95\xCC\x88\xD0\x96", "\xD0\x95\xCC\x88\xD0\xBB\xD0\xBA\xD0\xB0"};
    WriteFile(sources / "set0.json", source.dump());
    ToolRun run = RunTool({"build", sources.Path().string(), out.Path().string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(RunTool({"check", (out / "levels0").string()}).status, 0);
    Grid ru = ReadGridAsset(AssetArchive(out / "levels0").LoadText(LevelAssetName(0, 0, "ru")), "ru");
    EXPECT_EQ(ru.level->words[1].word, "ЁЛКА");
    // Shipped sets are built with --complete, which wants all 12 levels.
    ScratchFolder shipped;
    ToolRun complete = RunTool({"build", sources.Path().string(), shipped.Path().string(), "--complete"});
    EXPECT_EQ(complete.status, 1);
    EXPECT_NE(complete.err.find("set 0: a shipped set has 12 levels, this one 1"), std::string::npos) << complete.err;
}

TEST(BuildCommandTest, CommandLineMistakesExitWithUsage) {
    const CommandArgs cases[] = {
        {"build", FIXTURE_SOURCES.string()},
        {"build", FIXTURE_SOURCES.string(), "out", "--sets", "3-1"},
        {"build", FIXTURE_SOURCES.string(), "out", "--sets", "x"},
        {"build", FIXTURE_SOURCES.string(), "out", "--tries", "0"},
        {"build", FIXTURE_SOURCES.string(), "out", "--colour"},
        {"layout", "--tries", "-3", "CAT", "ACE"},
        {"check"},
        {"unpack"},
        {},
    };
    for (const CommandArgs& args : cases) {
        ToolRun run = RunTool(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("usage"), std::string::npos) << run.err;
    }
}

}  // namespace
