// Autoplay of the downloadable sets 15-17 as the level tool builds them from
// content/levels, in every language: a player who has solved every shipped
// set and downloaded the three archives into the data folder plays on from
// set 15 until nothing is left. Each language runs in a process and a data
// folder of its own, so the five runs go side by side.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "RunSupport.h"
#include "core/GameSaveIo.h"
#include "core/LevelRepair.h"
#include "core/UserData.h"
#include "core/UserDataProperties.h"
#include "crossword/LevelArchiveLayout.h"

#ifdef CROSSWORD_DOWNLOADABLE_LEVELS
namespace {

using namespace Reliability;

constexpr int32_t FIRST_DOWNLOADED = 15, LAST_DOWNLOADED = 17;

// The record of a player at the start of set 15: sets 0-14 solved (one solved
// word a level is enough for the game to pass a level over), 15-17 downloaded
// and set 15 just opened.
UserData PlayerAtTheFirstDownloadedSet() {
    UserData user;
    user.money = UserData::NEW_RECORD_MONEY;
    user.avoidDefaultLanguage = true;
    user.tutorial1Passed = user.tutorial2Passed = user.tutorial3Passed = true;
    user.complectsData.emplace();
    for (int32_t set = 0; set < FIRST_DOWNLOADED; ++set) {
        ComplectData complect;
        complect.opened = true;
        complect.levelsData.emplace();
        for (int32_t level = 0; level < LEVELS_PER_SET; ++level) {
            LevelData solved;
            solved.opened = true;
            solved.wordsStatus.emplace().Set(0, true);
            solved.hidedLetters.emplace().Set(0, false);
            solved.openedLetters.emplace();
            complect.levelsData->Set(level, std::move(solved));
        }
        user.complectsData->Set(set, std::move(complect));
    }
    user.remoteContent.emplace();
    for (int32_t set = FIRST_DOWNLOADED; set <= LAST_DOWNLOADED; ++set)
        user.remoteContent->Add(set);
    ComplectData first;
    first.opened = true;
    first.levelsData.emplace();
    user.complectsData->Set(FIRST_DOWNLOADED, std::move(first));
    user.currComplect = FIRST_DOWNLOADED;
    user.currLevelOfComplect = 0;
    return user;
}

// Levels of the set whose every word the record holds solved.
int SolvedLevels(const UserData& user, int32_t set) {
    const auto* complect = user.complectsData ? user.complectsData->Find(set) : nullptr;
    if (!complect || !*complect || !(*complect)->levelsData)
        return 0;
    int solved = 0;
    for (const auto& level : *(*complect)->levelsData)
        solved += level.value && IsLevelSolved(*level.value);
    return solved;
}

class AutoplayDownloadedSets : public testing::TestWithParam<const char*> {};

TEST_P(AutoplayDownloadedSets, PlaysEveryLevelOfSets15To17AndStopsWhenNoneIsLeft) {
    const std::string language = GetParam();
    ScratchFolder data("autoplay-downloaded-");
    for (int32_t set = FIRST_DOWNLOADED; set <= LAST_DOWNLOADED; ++set) {
        const std::string name = "levels" + std::to_string(set);
        ASSERT_TRUE(fs::exists(fs::path(CROSSWORD_DOWNLOADABLE_LEVELS) / name)) << name << " was not built";
        fs::copy_file(fs::path(CROSSWORD_DOWNLOADABLE_LEVELS) / name, data / name);
    }
    const fs::path record = data / ("userData_" + language + ".dict");
    ASSERT_TRUE(WriteUserDataFile(record, PlayerAtTheFirstDownloadedSet()));

    const std::vector<std::string> args = {
        "--headless", "--data-dir", data.Path().string(), "--assets", CROSSWORD_BINARY_DIR "/assets",
        "--now", "2026-12-22T10:00:00", "--seed", "15", "--autoplay", "1000", "--autoplay-language", language};
    // What the run says, shown when it fails: the check that broke.
    const fs::path output = data / "output.txt";
    const int code = RunInChild(args, [&output] {
        setenv("LANG", "en_US.UTF-8", 1);
        if (!std::freopen(output.c_str(), "w", stdout) || dup2(fileno(stdout), fileno(stderr)) < 0)
            std::_Exit(99);
    });
    const std::string said = ReadFile(output);
    ASSERT_EQ(code, 0) << said;

    const std::optional<UserData> user = ReadUserDataFile(record);
    ASSERT_TRUE(user);
    for (int32_t set = FIRST_DOWNLOADED; set <= LAST_DOWNLOADED; ++set)
        EXPECT_EQ(SolvedLevels(*user, set), LEVELS_PER_SET) << "set " << set;
    EXPECT_EQ(user->currComplect, LAST_DOWNLOADED);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, AutoplayDownloadedSets, testing::Values("en", "ru", "de", "es", "ua"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
#endif
