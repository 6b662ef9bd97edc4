// Autoplay of the real game, headless, in a child process per run: the first
// twelve shipped levels in English and then three in Russian in the same data
// folder, and the fixture sets played to their end in several languages. The
// autoplay checks its own invariants (every level solved, the coin ledger, the
// other languages' save files) and exits 1 with one line when one fails; the
// tests check the records it leaves behind.

#include <gtest/gtest.h>

#include <cstdlib>

#include "RunSupport.h"
#include "app/AutoplayLedger.h"
#include "core/GameSaveIo.h"
#include "core/UserData.h"

namespace {

using namespace Reliability;

std::vector<std::string> AutoplayArgs(const fs::path& data, const fs::path& assets, int levels,
                                      const std::string& language, uint64_t seed) {
    return {"--headless", "--data-dir", data.string(), "--assets", assets.string(), "--now", "2026-12-22T10:00:00",
            "--seed", std::to_string(seed), "--autoplay", std::to_string(levels), "--autoplay-language", language};
}

int RunAutoplay(const std::vector<std::string>& args) {
    return RunInChild(args, [] { setenv("LANG", "en_US.UTF-8", 1); });
}

// How many levels of the set the record holds with every word solved.
int SolvedLevels(const UserData& user, int32_t set) {
    const auto* complect = user.complectsData ? user.complectsData->Find(set) : nullptr;
    if (!complect || !*complect || !(*complect)->levelsData)
        return 0;
    int solved = 0;
    for (const auto& level : *(*complect)->levelsData) {
        if (!level.value || !level.value->wordsStatus || level.value->wordsStatus->Count() == 0)
            continue;
        bool all = true;
        for (const auto& word : *level.value->wordsStatus)
            all = all && word.value;
        solved += all;
    }
    return solved;
}

TEST(AutoplayRun, TwelveEnglishLevelsThenThreeRussianOnesLeaveEachLanguageItsOwnRecord) {
    ScratchFolder data("autoplay-shipped-");
    const fs::path assets = CROSSWORD_BINARY_DIR "/assets";
    ASSERT_EQ(RunAutoplay(AutoplayArgs(data.Path(), assets, 12, "en", 3)), 0);
    const std::optional<UserData> english = ReadUserDataFile(data / "userData_en.dict");
    ASSERT_TRUE(english);
    EXPECT_EQ(SolvedLevels(*english, 0), 12);
    const std::string englishBytes = ReadFile(data / "userData_en.dict");

    ASSERT_EQ(RunAutoplay(AutoplayArgs(data.Path(), assets, 3, "ru", 4)), 0);
    EXPECT_EQ(ReadFile(data / "userData_en.dict"), englishBytes) << "the Russian run changed the English record";
    const std::optional<UserData> russian = ReadUserDataFile(data / "userData_ru.dict");
    ASSERT_TRUE(russian);
    EXPECT_EQ(SolvedLevels(*russian, 0), 3);
}

#ifdef CROSSWORD_AUTOPLAY_FIXTURE_ASSETS
// Asked for more levels than there are, autoplay plays every level and stops
// once no level is left, in languages with one-byte, umlaut and Cyrillic letters.
TEST(AutoplayRun, PlaysEveryFixtureLevelAndStopsWhenNoneIsLeft) {
    const struct {
        const char* language;
        uint64_t seed;
    } cases[] = {{"en", 1}, {"de", 2}, {"ua", 3}, {"es", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ScratchFolder data("autoplay-fixture-");
        ASSERT_EQ(RunAutoplay(AutoplayArgs(data.Path(), CROSSWORD_AUTOPLAY_FIXTURE_ASSETS, 1000, c.language, c.seed)), 0);
        const std::optional<UserData> user = ReadUserDataFile(data / ("userData_" + std::string(c.language) + ".dict"));
        ASSERT_TRUE(user);
        EXPECT_EQ(SolvedLevels(*user, 0), 3);
        EXPECT_EQ(SolvedLevels(*user, 1), 3);
    }
}
#endif

// The watch of the other languages' save files: any change of their bytes,
// a file that appears or one that goes, is reported; the played language's
// own file may change freely.
TEST(OtherSavesWatch, ReportsEveryChangeToAnotherLanguagesFileOnly) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> change;
        const char* report;   // nullptr: no report
    } cases[] = {
        {"nothing", [](const fs::path&) {}, nullptr},
        {"played file", [](const fs::path& d) { WriteFile(d / "userData_de.dict", "de2"); }, nullptr},
        {"one byte", [](const fs::path& d) { WriteFile(d / "userData_en.dict", "en!"); },
         "the save file userData_en.dict changed while de was played"},
        {"new file", [](const fs::path& d) { WriteFile(d / "userData_ua.dict", "ua"); },
         "the save file userData_ua.dict appeared while de was played"},
        {"gone", [](const fs::path& d) { fs::remove(d / "userData_ru.dict"); },
         "the save file userData_ru.dict disappeared while de was played"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder data("autoplay-watch-");
        WriteFile(data / "userData_en.dict", "en1");
        WriteFile(data / "userData_ru.dict", "ru1");
        WriteFile(data / "userData_de.dict", "de1");
        OtherSavesWatch watch;
        watch.Take(data.Path(), "de");
        c.change(data.Path());
        const std::optional<std::string> report = watch.Check();
        if (c.report)
            EXPECT_EQ(report, std::optional<std::string>(c.report));
        else
            EXPECT_EQ(report, std::nullopt);
    }
}

TEST(CoinLedger, NamesTheBalanceTheBooksAndWhereTheyParted) {
    CoinLedger ledger;
    ledger.Start(150);
    ledger.Earn(40);
    ledger.Earn(80);
    ledger.Spend(50);
    EXPECT_EQ(ledger.Check(220, "here"), std::nullopt);
    EXPECT_EQ(ledger.Check(260, "at the end"),
              "coins at the end: the game holds 260, the ledger 220 (start 150 + earned 120 - spent 50)");
}

}  // namespace
