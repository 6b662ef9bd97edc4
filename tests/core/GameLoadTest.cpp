// Loading the progress record of the chosen language: a first start, repairs
// of damaged progress, and one record per language that never mix.
#include <fstream>

#include "GameTestSupport.h"
#include "SaveFileTestSupport.h"
#include "core/GameSaveIo.h"
#include "core/UserDataProperties.h"
#include "engine/AtomicFile.h"

using namespace GameTest;
using SaveTest::ReadFile;

namespace {

// Gives each test two level sets in English and Russian. The words of set 0 begin with A and those
// of set 1 with B, so the first word of the current level shows which archive was loaded.
class GameLoadTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        WriteArchive(assets, 0, TwelveLevels("A"), {"en", "ru"});
        WriteArchive(assets, 1, TwelveLevels("B"), {"en", "ru"});
    }
    // Writes straight to the disk without going through the hub, so a test calls it before
    // LoadUserData. The name has to match the one the hub builds from the language code.
    void Save(const std::string& code, const UserData& record) {
        SaveFile::Write(dataDir / ("userData_" + code + ".dict"), record);
    }
    // A record on level 2 of set 1, with progress in set 1's levels 0 to 2.
    static UserData Playing() {
        UserData u;
        u.money = 777;
        u.complectsData.emplace();
        u.remoteContent.emplace();
        ComplectData zero;
        zero.opened = true;
        zero.levelsData.emplace();
        u.complectsData->Add(0, zero);
        ComplectData one = zero;
        // Levels 0 and 1 have their first two words solved and level 2 only the first. The
        // difference lets a check tell whether a level kept its own progress or was given that of
        // another.
        for (int l = 0; l < 3; ++l)
            one.levelsData->Add(l, LevelWith({true, l < 2, false}, {4, 3, 5}));
        u.complectsData->Add(1, one);
        u.currComplect = 1;
        u.currLevelOfComplect = 2;
        return u;
    }
};

TEST_F(GameLoadTest, AFirstStartWritesANewRecord) {
    ChooseLanguage("en");
    hub.LoadUserData();
    auto saved = SavedRecord("en");
    ASSERT_TRUE(saved);
    // A new record starts with 150 coins. Later tests use this number to recognise a fresh record,
    // against the 777 of a saved one.
    EXPECT_EQ(saved->money, 150);
    ASSERT_TRUE(saved->complectsData);
    const auto& zero = *saved->complectsData->At(0);
    EXPECT_TRUE(zero.opened);
    // The first level of set 0 is already open with its entry filled in, none of its three words
    // solved.
    const LevelData& level = *zero.levelsData->At(0);
    EXPECT_TRUE(level.opened);
    EXPECT_EQ(Statuses(level), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(level.openedLetters->At(0)->Count(), 5);  // AONE0
    EXPECT_EQ(level.hidedLetters->Count(), 3);
    ASSERT_TRUE(saved->remoteContent);
    EXPECT_EQ(saved->remoteContent->Count(), 0);
}

// Damaged progress is repaired without losing the rest of the record.
struct RepairCase {
    std::string name;
    // Runs on the record in memory before it is written, so the damage is in a well-formed save
    // file and gets past the file check to the repair of the contents.
    std::function<void(UserData&)> damage;
    // The record and the level then current.
    std::function<void(const UserData&, const Level&)> check;
};

// Test names and failure messages show a case by its name.
void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

// GameLoadTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class GameLoadRepairTest : public GameLoadTest, public testing::WithParamInterface<RepairCase> {};

TEST_P(GameLoadRepairTest, RepairsAndKeepsTheRest) {
    UserData record = Playing();
    GetParam().damage(record);
    Save("en", record);
    ChooseLanguage("en");
    hub.LoadUserData();
    // The coins show that the record was repaired and not replaced: a new one would hold 150.
    EXPECT_EQ(U().money, 777);
    GetParam().check(U(), hub.gameState->currentLevel);
    // What is in memory is on disk.
    EXPECT_EQ(SavedRecord("en"), U());
}

// Find gives a pointer to an entry that may itself be empty, hence the two dereferences. Nothing
// is checked here, so the set and the level must both exist and hold a value.
LevelData& Entry(UserData& u, int set, int level) { return **(*u.complectsData->Find(set))->levelsData->Find(level); }
const LevelData& Entry(const UserData& u, int set, int level) {
    return **(*u.complectsData->Find(set))->levelsData->Find(level);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameLoadRepairTest,
    testing::Values(
        RepairCase{"LevelZeroWithoutWordsStatusIsRebuilt",
                   [](UserData& u) { Entry(u, 1, 0).wordsStatus.reset(); },
                   [](const UserData& u, const Level&) {
                       // Without its word statuses level 0 loses its solved words and starts
                       // again, while levels 1 and 2 keep theirs.
                       EXPECT_EQ(Statuses(Entry(u, 1, 0)), (std::vector<bool>{false, false, false}));
                       EXPECT_EQ(Statuses(Entry(u, 1, 1)), (std::vector<bool>{true, true, false}));
                       EXPECT_EQ(Statuses(Entry(u, 1, 2)), (std::vector<bool>{true, false, false}));
                   }},
        RepairCase{"NoDownloadedSetsRecordGivesAnEmptyOne", [](UserData& u) { u.remoteContent.reset(); },
                   [](const UserData& u, const Level&) {
                       ASSERT_TRUE(u.remoteContent);
                       EXPECT_EQ(u.remoteContent->Count(), 0);
                   }},
        RepairCase{"TheSavedLevelIsNotKeptLevelZeroIsCurrent", [](UserData&) {},
                   [](const UserData& u, const Level& current) {
                       // The record was saved on level 2 of set 1. Loading keeps the set but makes
                       // level 0 current, which the first word of set 1 confirms.
                       EXPECT_EQ(CurrentComplect(u), 1);
                       EXPECT_EQ(CurrentLevelOfComplect(u), 0);
                       EXPECT_EQ(current.words.at(0).word, "BONE0");
                   }},
        RepairCase{"ASavedSetWhoseArchiveIsGoneFallsBackToSetZero",
                   [](UserData& u) {
                       // The fixture writes archives for sets 0 and 1 only, so set 9 has progress
                       // in the record but no levels to load.
                       u.complectsData->Add(9, u.complectsData->At(1));
                       u.currComplect = 9;
                   },
                   [](const UserData& u, const Level& current) {
                       EXPECT_EQ(CurrentComplect(u), 0);
                       EXPECT_EQ(current.words.at(0).word, "AONE0");
                       // Falling back changes the current set only; the progress in set 9 stays in
                       // the record.
                       EXPECT_EQ(Statuses(Entry(u, 9, 1)), (std::vector<bool>{true, true, false}));
                   }},
        RepairCase{"ARecordWithoutSetZeroGetsItBackOpen",
                   [](UserData& u) { u.complectsData->Remove(0); },
                   [](const UserData& u, const Level&) {
                       ASSERT_TRUE(u.complectsData->Contains(0));
                       EXPECT_TRUE(u.complectsData->At(0)->opened);
                   }},
        RepairCase{"ANullEntryForTheCurrentLevelIsRebuilt",
                   [](UserData& u) {
                       (*u.complectsData->Find(1))->levelsData->Set(0, std::nullopt);
                   },
                   [](const UserData& u, const Level&) {
                       // Level 0 is the one made current by loading, so its empty entry has to be
                       // filled before play, with no word solved.
                       EXPECT_EQ(Statuses(Entry(u, 1, 0)), (std::vector<bool>{false, false, false}));
                   }}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameLoadTest, ADamagedFileIsSetAsideAndANewRecordMade) {
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the load reads it.
    std::ofstream(dataDir / "userData_en.dict") << "this is not a save file";
    ChooseLanguage("en");
    hub.LoadUserData();
    EXPECT_EQ(U().money, 150);
    bool setAside = false;
    // The name of the damaged copy goes on after the dash, so only its beginning is compared;
    // rfind from position 0 matches nowhere but at the start.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        setAside |= entry.path().filename().string().rfind("userData_en.dict.damaged-", 0) == 0;
    EXPECT_TRUE(setAside);
    // Nothing to return to: the player is told their progress starts again, once.
    EXPECT_EQ(hub.saveIo.TakeNotice(), SaveNotice::Lost);
    // Taking a notice clears it, so the second call finds none.
    EXPECT_EQ(hub.saveIo.TakeNotice(), SaveNotice::None);
}

TEST_F(GameLoadTest, ADamagedFileIsReadFromTheLastGoodCopyAndThePlayerTold) {
    // Play once, so the game has written the record and its backup.
    Save("en", Playing());
    ChooseLanguage("en");
    hub.LoadUserData();
    // This change makes the hub itself save, which brings the backup up to 777 + 5 = 782. The
    // first case below expects that amount back.
    hub.AddMoney(5);
    EXPECT_EQ(hub.saveIo.TakeNotice(), SaveNotice::None);
    struct Case {
        const char* name;
        const char* backup;  // nullptr: the backup the game wrote
        int money;
        SaveNotice notice;
    };
    // The order matters. The first case needs the backup the game wrote, and the second overwrites
    // it, after which nothing is left to restore and a new record with 150 coins is made.
    const Case cases[] = {
        {"good backup", nullptr, 782, SaveNotice::RestoredFromBackup},
        {"damaged backup", "not a save file either", 150, SaveNotice::Lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.backup)
            std::ofstream(dataDir / "userData_en.dict.backup") << c.backup;
        std::ofstream(dataDir / "userData_en.dict") << "damaged by the disk";
        hub.UnloadLevelAssets();
        hub.LoadUserData();
        EXPECT_EQ(U().money, c.money);
        EXPECT_EQ(hub.saveIo.TakeNotice(), c.notice);
        // The file is whole again, and so is its backup.
        EXPECT_EQ(SavedRecord("en")->money, c.money);
        // An empty result means the check found no fault. The backup is tested apart from the main
        // file because in the second case it was damaged too and has to be written again.
        EXPECT_EQ(SaveFile::Check(dataDir / "userData_en.dict.backup"), std::nullopt);
    }
}

// A save writes the file and its backup only where they do not already hold
// the record: a second save of an unchanged record touches neither, but one
// that finds a file missing or different writes it whole again.
TEST_F(GameLoadTest, ASaveWritesOnlyTheFilesThatDoNotHoldTheRecord) {
    Save("en", Playing());
    ChooseLanguage("en");
    hub.LoadUserData();
    const std::filesystem::path file = dataDir / "userData_en.dict";
    const std::filesystem::path backup = dataDir / "userData_en.dict.backup";
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the record and
        // both paths are handed in as arguments.
        void (*change)(UserData& record, const std::filesystem::path& file, const std::filesystem::path& backup);
        std::vector<std::string> written;
    };
    // The cases run in turn on the same record and files. Each save leaves both files whole and
    // equal, which is the starting point of the next case.
    const Case cases[] = {
        {"nothing changed", [](UserData&, const auto&, const auto&) {}, {}},
        {"record changed", [](UserData& u, const auto&, const auto&) { ++u.money; },
         {"userData_en.dict", "userData_en.dict.backup"}},
        {"file removed", [](UserData&, const auto& f, const auto&) { std::filesystem::remove(f); }, {"userData_en.dict"}},
        {"backup damaged, same size",
         [](UserData&, const auto&, const auto& b) {
             std::string bytes = ReadFile(b);
             // XOR with a non-zero value is sure to change the byte while the length stays the
             // same, so comparing sizes alone would miss this damage.
             bytes[bytes.size() / 2] ^= 0x5A;
             std::ofstream(b, std::ios::binary) << bytes;
         },
         {"userData_en.dict.backup"}},
        {"file cut short", [](UserData&, const auto& f, const auto&) { std::filesystem::resize_file(f, 100); },
         {"userData_en.dict"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(U(), file, backup);
        std::vector<std::string> written;
        // The hook is called with the path of each file about to be written, so the list shows
        // which writes took place. Looking only at the contents afterwards could not tell a
        // skipped write from a repeated one.
        SetWriteFaultHook([&written](const std::filesystem::path& p) { written.push_back(p.filename().string()); });
        hub.SaveUserData();
        // The hook holds a reference to the local list, so it has to be removed before this pass
        // of the loop ends.
        SetWriteFaultHook({});
        // The order counts as well: when both files are written, the record comes before its
        // backup.
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(SavedRecord("en")->money, U().money);
        EXPECT_EQ(ReadFile(backup), ReadFile(file));
        EXPECT_FALSE(hub.saveIo.Failing());
    }
}

TEST_F(GameLoadTest, EachLanguageKeepsItsOwnRecord) {
    Save("en", Playing());
    ChooseLanguage("ru");
    hub.LoadUserData();
    // The English record with 777 coins is already on disk, yet Russian has none of its own and
    // starts with 150.
    EXPECT_EQ(U().money, 150);
    hub.gameEngine.reset();
    hub.AddMoney(50);  // 200 in Russian

    ChooseLanguage("en");
    hub.UnloadLevelAssets();
    hub.LoadUserData();
    EXPECT_EQ(U().money, 777);
    EXPECT_EQ(CurrentComplect(U()), 1);

    ChooseLanguage("ru");
    hub.UnloadLevelAssets();
    hub.LoadUserData();
    // The 200 coins can only come from the Russian file, since the English record with 777 was in
    // memory in between.
    EXPECT_EQ(U().money, 200);
    EXPECT_EQ(CurrentComplect(U()), 0);
    EXPECT_EQ(SavedRecord("en")->money, 777);
}

TEST_F(GameLoadTest, NothingIsReadOrWrittenBeforeALanguageIsChosen) {
    hub.LoadUserData();
    EXPECT_EQ(hub.userData, nullptr);
    // With a record in place, SaveUserData has something to write, so the empty folder shows that
    // the missing language alone holds it back.
    hub.userData = std::make_shared<UserData>();
    hub.SaveUserData();
    EXPECT_TRUE(std::filesystem::is_empty(dataDir));
}

TEST_F(GameLoadTest, AFailedSaveIsLoggedAndKeepsTheOldFile) {
    Save("en", Playing());
    ChooseLanguage("en");
    hub.LoadUserData();
    // Every write now fails as on a full disk, so neither the record nor its backup can be
    // replaced.
    SetWriteFaultHook([](const std::filesystem::path&) {
        throw std::system_error(std::make_error_code(std::errc::no_space_on_device));
    });
    // Two changes mean two failed saves, which is what shows below that the player gets a single
    // notice. In memory the coins still go up to 777 + 5 + 5 = 787.
    hub.AddMoney(5);
    hub.AddMoney(5);
    SetWriteFaultHook({});
    EXPECT_TRUE(Logged("User data not saved"));
    EXPECT_EQ(SavedRecord("en")->money, 777);
    EXPECT_EQ(U().money, 787);
    // The player hears of it once, and the game goes on trying.
    EXPECT_EQ(hub.saveIo.TakeNotice(), SaveNotice::CannotSave);
    EXPECT_EQ(hub.saveIo.TakeNotice(), SaveNotice::None);
    EXPECT_TRUE(hub.saveIo.Failing());
    // With the hook gone, one save stores the whole current record, so both earlier changes reach
    // the disk and the failing state ends.
    hub.SaveUserData();
    EXPECT_FALSE(hub.saveIo.Failing());
    EXPECT_EQ(SavedRecord("en")->money, 787);
}

}  // namespace
