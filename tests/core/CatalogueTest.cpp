// The level catalogue: where a set's archive is found, making sets and levels
// current, the repair of a level's progress, and recording downloaded sets.
#include <fstream>
#include <map>

#include "GameTestSupport.h"
#include "core/LevelRepair.h"
#include "core/UserDataProperties.h"

using namespace GameTest;

namespace {

// Starts with sets 0 and 1 in the assets folder, in English, and a new player. The first word of a
// level tells where it came from: the set's letter, then ONE, then the level, so BONE4 is level 4
// of set 1.
class CatalogueTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        ChooseLanguage("en");
        WriteArchive(assets, 0, TwelveLevels("A"), {"en"});
        WriteArchive(assets, 1, TwelveLevels("B"), {"en"});
        hub.userData = std::make_shared<UserData>();
        U().money = 150;
        // The maps are optional, and the tests reach into them without checking, so they must
        // exist from the start.
        U().complectsData.emplace();
        U().remoteContent.emplace();
    }
    // Reads the level that is loaded now, not the numbers in the user data, so tests check both to
    // see that the two agree.
    std::string FirstWord() const { return hub.gameState->currentLevel.words.at(0).word; }
};

TEST_F(CatalogueTest, MakingTheLoadedSetCurrentAgainChangesNothing) {
    ASSERT_TRUE(hub.InitLevel(1, 4));
    // The same address afterwards shows that the loaded archive was kept. The level must stay at 4
    // too, where entering another set would start at 0.
    const AssetArchive* archive = hub.gameState->currentLevelAssets.get();
    EXPECT_TRUE(SetCurrentComplect(hub, 1));
    EXPECT_EQ(hub.gameState->currentLevelAssets.get(), archive);
    EXPECT_EQ(CurrentLevelOfComplect(U()), 4);
    EXPECT_EQ(FirstWord(), "BONE4");
}

TEST_F(CatalogueTest, ASetBecomesCurrentAtItsLevelZeroAndIsSaved) {
    ASSERT_TRUE(hub.InitLevel(0, 7));
    EXPECT_TRUE(SetCurrentComplect(hub, 1));
    EXPECT_EQ(CurrentComplect(U()), 1);
    EXPECT_EQ(CurrentLevelOfComplect(U()), 0);
    EXPECT_EQ(FirstWord(), "BONE0");
    // Reads back what was written to disk, as the record in memory would look right even without a
    // save.
    auto saved = SavedRecord();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currComplect, 1);
    EXPECT_TRUE((*saved->complectsData->At(1)).levelsData->Contains(0));
}

TEST_F(CatalogueTest, DownloadedSetsAreReadFromTheDataFolder) {
    WriteArchive(dataDir, 15, TwelveLevels("R"));
    WriteArchive(dataDir, 16, TwelveLevels("S"));
    // Set 15 is known from the player's own record, while 16 is left out so that the hook has to
    // be asked.
    U().remoteContent->Add(15);
    EXPECT_TRUE(SetCurrentComplect(hub, 15));
    EXPECT_EQ(FirstWord(), "RONE0");

    // A set the remote client reports as downloaded is recorded as such.
    std::string asked;
    // The set number reaches the hook as text, and asked keeps it for the check below.
    hub.hooks.isComplectDownloaded = [&](const std::string& set) {
        asked = set;
        return set == "16";
    };
    EXPECT_TRUE(SetCurrentComplect(hub, 16));
    EXPECT_EQ(asked, "16");
    EXPECT_EQ(FirstWord(), "SONE0");
    EXPECT_TRUE(U().remoteContent->Contains(16));
}

// A set that cannot be entered never leaves an unplayable level current: the
// previous set stays current with its level, or set 0 takes over.
struct UnloadableCase {
    std::string name;
    // Runs before any set is loaded and puts a faulty archive in the assets folder, or nothing
    // when the missing file is the fault.
    std::function<void(const std::filesystem::path& assets)> prepare;
    int set;
};

// Test names and failure messages show a case by its name.
void PrintTo(const UnloadableCase& c, std::ostream* os) { *os << c.name; }

class UnloadableSetTest : public CatalogueTest, public testing::WithParamInterface<UnloadableCase> {};

// A failed entry has to leave three things in step: the numbers in the user data, the loaded level
// and the open archive. Moving on to level 4 afterwards shows that the archive can still be read.
TEST_P(UnloadableSetTest, PreviousSetAndLevelStayCurrent) {
    GetParam().prepare(assets);
    ASSERT_TRUE(hub.InitLevel(1, 3));
    EXPECT_FALSE(hub.InitLevel(GetParam().set, 0));
    EXPECT_EQ(CurrentComplect(U()), 1);
    EXPECT_EQ(CurrentLevelOfComplect(U()), 3);
    EXPECT_EQ(FirstWord(), "BONE3");
    ASSERT_TRUE(hub.gameState->currentLevelAssets);
    // The previous set still plays: its next level can be made current.
    EXPECT_TRUE(SetCurrentLevelOfComplect(hub, 4));
    EXPECT_EQ(FirstWord(), "BONE4");
    EXPECT_TRUE(Logged("cannot be loaded"));
}

// Nothing is loaded yet, so there is no set to go back to. The call still returns false although
// set 0 is now playable, because the set asked for was not entered.
TEST_P(UnloadableSetTest, WithNoPreviousSetSetZeroTakesOver) {
    GetParam().prepare(assets);
    U().currComplect = GetParam().set;  // as a saved record names it
    EXPECT_FALSE(SetCurrentComplect(hub, GetParam().set));
    EXPECT_EQ(CurrentComplect(U()), 0);
    EXPECT_EQ(CurrentLevelOfComplect(U()), 0);
    EXPECT_EQ(FirstWord(), "AONE0");
}

// Each case uses a set number that the fixture leaves free, from 3 to 6 and 20, so sets 0 and 1
// stay whole to fall back on. Set 5 lacks only its level 0 in English, and set 6 has Russian
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnloadableSetTest,
    testing::Values(
        UnloadableCase{"ShippedArchiveMissing", [](const auto&) {}, 3},
        UnloadableCase{"NeitherShippedNorDownloaded", [](const auto&) {}, 20},
        UnloadableCase{"ArchiveIsNotAZip",
                       [](const auto& dir) { std::ofstream(dir / "levels4") << "not a zip archive"; }, 4},
        UnloadableCase{"LevelZeroMissingInThisLanguage",
                       [](const auto& dir) { WriteArchive(dir, 5, TwelveLevels("C"), {"en", "ru"}, {{0, "en"}}); },
                       5},
        UnloadableCase{"LevelZeroAssetDamaged",
                       [](const auto& dir) {
                           WriteArchive(dir, 6, {{"CAT"}}, {"ru"});  // no English asset at all
                       },
                       6}),
    [](const auto& info) { return info.param.name; });

TEST_F(CatalogueTest, AMissingLevelOfALoadedSetIsRefusedAndTheCurrentOneStays) {
    WriteArchive(assets, 2, TwelveLevels("D"), {"en"}, {{5, "en"}});
    ASSERT_TRUE(hub.InitLevel(2, 4));
    // Level 5 was left out of the archive, 12 is one past the last of levels 0 to 11, and -1 is
    // below the first. A refused level must not leave an entry in the progress either.
    for (int level : {5, 12, -1}) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(SetCurrentLevelOfComplect(hub, level));
        EXPECT_EQ(CurrentLevelOfComplect(U()), 4);
        EXPECT_EQ(FirstWord(), "DONE4");
        EXPECT_EQ(LevelEntry(2, level), nullptr);
    }
}

TEST_F(CatalogueTest, AFreshLevelGetsOneEntryPerWordAndOneFlagPerLetter) {
    // Spaces take no flag, and a letter is a code point, never a byte.
    WriteArchive(assets, 2, {{"ice cream", "ёжик", "Straße"}}, {"en"});
    ASSERT_TRUE(hub.InitLevel(2, 0));
    const LevelData* level = LevelEntry(2, 0);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->opened);
    EXPECT_EQ(Statuses(*level), (std::vector<bool>{false, false, false}));
    // Three letters of "ice" and five of "cream", with the space left out.
    EXPECT_EQ(level->openedLetters->At(0)->Count(), 8);
    // Four letters that take eight bytes in UTF-8, so counting bytes would give 8.
    EXPECT_EQ(level->openedLetters->At(1)->Count(), 4);
    EXPECT_EQ(level->openedLetters->At(2)->Count(), 7);  // upper-cased as the board shows it: STRASSE
    // One entry for each of the three words, not for each letter.
    EXPECT_EQ(level->hidedLetters->Count(), 3);
}

// How a level's progress meets content that changed since it was saved.
struct RepairCase {
    std::string name;
    // Made with LevelWith, whose first list says which words are solved and whose second gives the
    // number of letter flags for each word.
    LevelData before;
    std::vector<std::string> words;
    std::vector<bool> solvedAfter;
    std::vector<int> lettersAfter;
};

// Test names and failure messages show a case by its name.
void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

class LevelRepairTest : public testing::TestWithParam<RepairCase> {};

TEST_P(LevelRepairTest, EveryWordHasItsEntries) {
    const RepairCase& c = GetParam();
    // The repair changes the level in place, so it works on a copy of the shared case.
    LevelData level = c.before;
    Level content;
    for (const auto& w : c.words)
        content.words.push_back(Word{w, std::nullopt});
    RepairLevelData(level, content);
    EXPECT_EQ(Statuses(level), c.solvedAfter);
    // Looks only at the words listed in the case; both letter maps need an entry under each of
    // their numbers.
    for (size_t k = 0; k < c.lettersAfter.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(level.openedLetters->Contains(static_cast<int32_t>(k)));
        EXPECT_EQ(level.openedLetters->At(static_cast<int32_t>(k))->Count(), c.lettersAfter[k]);
        EXPECT_TRUE(level.hidedLetters->Contains(static_cast<int32_t>(k)));
    }
}

// The keys become 0, 1 and 7, which is still three entries for three words. Comparing the counts
// alone would not show that word 2 has none.
LevelData WithWrongKey() {
    LevelData level = LevelWith({true, false, false}, {3, 3, 3});
    level.wordsStatus->Remove(2);
    level.wordsStatus->Add(7, false);
    return level;
}

// Leaves only the solved flags, as in a record where both letter maps are absent.
LevelData WithoutLetterMaps() {
    LevelData level = LevelWith({true, false}, {3, 3});
    level.openedLetters.reset();
    level.hidedLetters.reset();
    return level;
}

// A level with every word solved keeps its old entries, even flags of the wrong length such as 2
// and 9 for three-letter words, and only gains what is missing. An unsolved level whose number of
// words changed starts again. With the number unchanged, only the letter flags that no longer fit
// are made anew: NEW YORK has 7 letters against 5 stored, so it gets 7 flags and stays solved.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRepairTest,
    testing::Values(
        // A word inserted before solved ones would move their flags onto other
        // words and show answers the player never found: the level starts again.
        RepairCase{"UnsolvedLevelThatGainedAWordStartsAgain",
                   LevelWith({true, true, true, false, false}, {3, 3, 3, 3, 3}),
                   {"AAA", "BBB", "CCC", "DDD", "EEE", "FFFF"},
                   {false, false, false, false, false, false},
                   {3, 3, 3, 3, 3, 4}},
        RepairCase{"SolvedLevelKeepsMapsThatNoLongerMatch", LevelWith({true, true, true}, {2, 9, 3}),
                   {"AAA", "BBB"}, {true, true, true}, {2, 9, 3}},
        RepairCase{"SolvedLevelThatGainedWordsGetsThemUnsolved", LevelWith({true, true}, {2, 3}),
                   {"AAA", "BBB", "CCCC"}, {true, true, false}, {2, 3, 4}},
        RepairCase{"AWordWhoseLengthChangedGetsFreshFlags", LevelWith({false, true}, {3, 5}),
                   {"AAA", "NEW YORK"}, {false, true}, {3, 7}},
        RepairCase{"AnUnsolvedLevelThatLostAWordStartsAgain", LevelWith({true, false, false}, {3, 3, 3}),
                   {"AAA", "BBB"}, {false, false}, {3, 3}},
        RepairCase{"EntriesUnderWrongKeysAreReplacedByTheMissingOnes", WithWrongKey(), {"AAA", "BBB", "CCC"},
                   {true, false, false}, {3, 3, 3}},
        RepairCase{"MissingLetterMapsAreMade", WithoutLetterMaps(), {"AAA", "BB"}, {true, false}, {3, 2}}),
    [](const auto& info) { return info.param.name; });

TEST(LevelRepairKeepsFlags, OpenedLettersOfAnUnchangedWordSurvive) {
    LevelData level = LevelWith({false, false}, {3, 3});
    // Marks the third letter of the second word, so that a rebuilt map would show as a lost flag.
    level.openedLetters->At(1)->Set(2, true);
    level.hidedLetters->Set(1, true);
    Level content{{Word{"AAA", std::nullopt}, Word{"BBB", std::nullopt}}};
    level.openedLetters->Set(0, std::nullopt);  // a damaged map is mended, the other word's flags kept
    RepairLevelData(level, content);
    EXPECT_TRUE((*level.openedLetters->At(1))[2]);
    EXPECT_TRUE(level.hidedLetters->At(1));
    // The entry without a map gets one closed flag for each letter of AAA.
    EXPECT_EQ(level.openedLetters->At(0)->Count(), 3);
}

// Recording a downloaded set: it opens only after all 12 levels of the set
// before it are solved, and never resets a set the player already has.
struct UpdateCase {
    std::string name;
    // Counted from level 0 of set 15: with 11, levels 0 to 10 are solved and level 11 is not.
    int solvedInPrevious;
    bool newSetHasProgress;
    bool opensNewSet;
};

// Test names and failure messages show a case by its name.
void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class UpdateLevelTest : public CatalogueTest, public testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateLevelTest, RecordsTheSetAndOpensItWhenDue) {
    const UpdateCase& c = GetParam();
    WriteArchive(dataDir, 15, TwelveLevels("P"));
    WriteArchive(dataDir, 16, TwelveLevels("N"));
    U().remoteContent->Add(15);
    // Makes set 15 current and creates its progress entry, which the next line reaches into
    // without checking.
    ASSERT_TRUE(hub.InitLevel(15, 0));
    auto& set15 = *(*U().complectsData->Find(15))->levelsData;
    for (int l = 0; l < LEVELS_PER_SET; ++l)
        set15.Set(l, LevelWith({l < c.solvedInPrevious, l < c.solvedInPrevious}, {4, 4}));
    // Gives the player one solved level in set 16 beforehand, which the update must leave alone.
    if (c.newSetHasProgress) {
        ComplectData mine;
        mine.opened = true;
        mine.levelsData.emplace();
        mine.levelsData->Add(3, LevelWith({true, true, true}, {4, 3, 5}));
        U().complectsData->Set(16, mine);
    }

    hub.UpdateLevel("16");

    EXPECT_TRUE(U().remoteContent->Contains(16));
    // The downloaded set must be on disk in every case, also when it does not open yet.
    auto saved = SavedRecord();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->remoteContent->Contains(16));
    // When the new set is not due, or already has progress, the player stays in set 15.
    EXPECT_EQ(CurrentComplect(U()), c.opensNewSet ? 16 : 15);
    if (c.opensNewSet) {
        EXPECT_EQ(FirstWord(), "NONE0");
    }
    // With earlier progress, the solved words must still be there. Without it, a set that is only
    // recorded must not get a progress entry, since that would look like a set already begun.
    if (c.newSetHasProgress) {
        ASSERT_NE(LevelEntry(16, 3), nullptr);
        EXPECT_EQ(Statuses(*LevelEntry(16, 3)), (std::vector<bool>{true, true, true}));
    } else if (!c.opensNewSet) {
        EXPECT_FALSE(U().complectsData->Contains(16));
    }
}

// Eleven and twelve stand on either side of the limit. The third case also has all twelve solved,
// so only the existing progress keeps set 16 from opening.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateLevelTest,
                         testing::Values(UpdateCase{"ElevenSolvedOnlyRecords", 11, false, false},
                                         UpdateCase{"TwelveSolvedOpensTheSet", 12, false, true},
                                         UpdateCase{"ASetWithProgressIsNeverReset", 12, true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CatalogueTest, UpdateLevelIgnoresTextThatIsNoSetNumber) {
    // The whole text has to be a number: a trailing letter or a leading space is refused, as is a
    // value too large for 32 bits. Nothing is recorded for any of them.
    for (const char* text : {"", "1x", "x", " 3", "99999999999"}) {
        SCOPED_TRACE(text);
        hub.UpdateLevel(text);
        EXPECT_EQ(U().remoteContent->Count(), 0);
    }
}

TEST_F(CatalogueTest, OpeningASetThePlayerHasKeepsItsProgress) {
    ComplectData mine;
    // The set is stored as closed although it has progress, so the test can see that entering it
    // opens it without replacing its levels.
    mine.opened = false;
    mine.levelsData.emplace();
    mine.levelsData->Add(5, LevelWith({true, false}, {4, 4}));
    U().complectsData->Set(1, mine);
    ASSERT_TRUE(hub.InitComplect(1));
    EXPECT_TRUE((*U().complectsData->Find(1))->opened);
    ASSERT_NE(LevelEntry(1, 5), nullptr);
    EXPECT_EQ(Statuses(*LevelEntry(1, 5)), (std::vector<bool>{true, false}));
    // Entering by set alone starts at level 0, even though the stored progress is in level 5.
    EXPECT_EQ(CurrentLevelOfComplect(U()), 0);
}

// The fixture sets built by crossword-levelpack, in every language.
TEST_F(CatalogueTest, TheFixtureSetsPlayInEveryLanguage) {
    const std::filesystem::path fixtures = CROSSWORD_BINARY_DIR "/fixtures/assets";
    if (!std::filesystem::exists(fixtures / "levels1"))
        GTEST_SKIP() << "the fixture sets are not built";
    // Replaces the folder where SetUp wrote its archives, so sets 0 and 1 now come from the
    // fixtures.
    hub.platform.streamingAssetsPath = fixtures.string();
    // The number of letters, without spaces, in the first word of level 1 of set 0; it differs
    // because each language has its own word.
    const std::map<std::string, int> iceCreamFlags = {{"en", 8}, {"ru", 9}, {"de", 3}, {"es", 6}, {"ua", 8}};
    for (const auto& [lang, flags] : iceCreamFlags) {
        SCOPED_TRACE(lang);
        ChooseLanguage(lang);
        // Sets 0 and 1 are used again in every pass, so the archive and the progress of the
        // language before are dropped. Otherwise flags counted for another language's words could
        // be carried over.
        hub.UnloadLevelAssets();
        U().complectsData.emplace();
        ASSERT_TRUE(hub.InitLevel(0, 1));
        EXPECT_EQ(LevelEntry(0, 1)->openedLetters->At(0)->Count(), flags);
        ASSERT_TRUE(hub.InitLevel(1, 2));
        // Compares with the loaded level instead of a fixed number, so it holds for any number of
        // words in a language.
        EXPECT_EQ(Statuses(*LevelEntry(1, 2)).size(), hub.gameState->currentLevel.words.size());
        // The fixture sets hold three levels: level 3 is refused, level 2 stays.
        EXPECT_FALSE(SetCurrentLevelOfComplect(hub, 3));
        EXPECT_EQ(CurrentLevelOfComplect(U()), 2);
    }
}

}  // namespace
