// The rules object: letter pools, answer checking, coins and the choice of the
// next level, on small sets written by the test.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/GameTestSupport.h"
#include "core/UserDataProperties.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/services/Random.h"
#include "rules/Alphabet.h"
#include "rules/GameEngine.h"

using namespace GameTest;

namespace {

// Drives the game rules through the hub on small archives written by the test, then compares the
// player's data in memory with the record read back from disk. Each test starts with a fresh
// player who has 150 coins and two shipped sets. A level has to be made current with InitLevel,
// directly or through PlayWords, before rules that act on the current level are called. Letter
// pools and answers are checked by tables of cases, while the tests of the next level set up
// progress directly and watch which set and level become current.
class GameEngineTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        InstallGameRules(hub);
        hub.data = std::make_shared<GameData>();
        hub.data->complectsCount = 2;
        ChooseLanguage("en");
        hub.userData = std::make_shared<UserData>();
        U().money = 150;
        // Both are optional values. They are filled with empty containers here because the helpers
        // and tests dereference them without asking.
        U().complectsData.emplace();
        U().remoteContent.emplace();
    }
    void TearDown() override {
        // A scripted generator left in place would feed its remaining values to the next test.
        SetSharedRandom(nullptr);
        GameWorld::TearDown();
    }
    // One level of the given words in the current language, made current.
    void PlayWords(const std::vector<std::string>& words, const std::string& lang = "en") {
        // The language is chosen before the level is loaded, so that it matches the only language
        // the archive holds.
        ChooseLanguage(lang);
        WriteArchive(assets, 0, {words}, {lang});
        ASSERT_TRUE(hub.InitLevel(0, 0));
    }
    GameEngine& Rules() { return *hub.gameEngine; }
    // LevelEntry() gives null for a level that has no record, so this may be used only after
    // InitLevel has made a level current.
    LevelData& Current() { return *LevelEntry(CurrentComplect(U()), CurrentLevelOfComplect(U())); }
    // Writes a finished level straight into the player's data, without loading or playing it. The
    // set's record is created open if missing, and an earlier record of the same level is
    // replaced.
    void SolveLevel(int set, int level) {
        if (!U().complectsData->Contains(set)) {
            ComplectData fresh;
            fresh.opened = true;
            fresh.levelsData.emplace();
            U().complectsData->Add(set, fresh);
        }
        auto& levels = *(*U().complectsData->Find(set))->levelsData;
        levels.Set(level, LevelWith({true, true, true}, {4, 3, 5}));
    }
};

// ---- letter pools ----

struct PoolCase {
    std::string name;
    std::string lang;
    std::string word;
    std::vector<std::string> letters;  // of the word, as the board shows them
    int filler;                        // index drawn for every filler
    std::string fillerLetter;          // the alphabet's letter at that index
};

// Test names and failure messages show a case by its name.
void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

class PoolTest : public GameEngineTest, public testing::WithParamInterface<PoolCase> {};

TEST_P(PoolTest, AnswerLettersFirstThenFillersOfTheLanguage) {
    const PoolCase& c = GetParam();
    PlayWords({c.word}, c.lang);
    // A scripted generator refuses a value outside the range asked for, so this
    // also proves the fillers are drawn over the whole alphabet of the language.
    auto scripted = std::make_unique<ScriptedRandom>();
    // Twenty values are more than any case draws: HORSE needs 14 - 5 = 9 fillers, and the
    // three-letter word needs 11.
    for (int i = 0; i < 20; ++i)
        scripted->Push(c.filler);
    // Installed only after the level is loaded, so the script is there for the pool's draws.
    SetSharedRandom(std::move(scripted));

    const auto pool = Rules().GetLettersWithCorrectWordFirst(0);
    // A pool has 14 letters unless the word itself is longer. HORSE gives 5 letters and 9 fillers.
    ASSERT_EQ(pool.size(), std::max<size_t>(14, c.letters.size()));
    EXPECT_EQ(std::vector<std::string>(pool.begin(), pool.begin() + c.letters.size()), c.letters);
    for (size_t i = c.letters.size(); i < pool.size(); ++i)
        EXPECT_EQ(pool[i], c.fillerLetter);
    EXPECT_EQ(Rules().GetLettersOfWord(0), c.letters);
    EXPECT_EQ(Rules().GetLettersCount(0), static_cast<int>(c.letters.size()));
    // Mind the two similar names: GetLettersCount(0) is the length of word 0, GetLetterCount() the
    // size of the pool.
    EXPECT_EQ(Rules().GetLetterCount(), 14);
}

// The indexes pin the alphabets down. Spanish has Z at 25, which leaves no room for an Ñ before
// it; German reaches Ü at 28; Russian has Ё at 6, right after Е. In the last case the word fills
// the pool, so the filler index and the empty filler letter are not used.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoolTest,
    testing::Values(PoolCase{"English", "en", "horse", {"H", "O", "R", "S", "E"}, 25, "Z"},
                    PoolCase{"TwoWordsGiveNoSpaceButton", "en", "NEW YORK", {"N", "E", "W", "Y", "O", "R", "K"}, 0,
                             "A"},
                    PoolCase{"GermanUmlautUpperCased", "de", "äpfel", {"Ä", "P", "F", "E", "L"}, 28, "Ü"},
                    PoolCase{"RussianYoUpperCased", "ru", "ёжик", {"Ё", "Ж", "И", "К"}, 6, "Ё"},
                    PoolCase{"UkrainianOwnLetters", "ua", "їжак", {"Ї", "Ж", "А", "К"}, 4, "Ґ"},
                    PoolCase{"SpanishHasNoEnye", "es", "uva", {"U", "V", "A"}, 25, "Z"},
                    PoolCase{"FourteenLettersNeedNoFiller", "en", "ABCDEFGHIJKLMN",
                             {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N"}, 0, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameEngineTest, AShuffledPoolHoldsTheSameLetters) {
    PlayWords({"horse"});
    // The order is random here, so the check is repeated and looks at the contents only.
    for (int round = 0; round < 5; ++round) {
        auto pool = Rules().GetLetters(0);
        ASSERT_EQ(pool.size(), 14u);
        for (const char* letter : {"H", "O", "R", "S", "E"}) {
            auto it = std::find(pool.begin(), pool.end(), letter);
            ASSERT_NE(it, pool.end()) << letter;
            // Each found letter is removed, so a letter cannot be counted twice and the 9 that
            // remain must be fillers.
            pool.erase(it);
        }
        for (const auto& filler : pool)
            EXPECT_TRUE(IsLetterOfAlphabet(filler, "en")) << filler;
    }
}

TEST_F(GameEngineTest, AWordNumberOutsideTheLevelIsAnError) {
    PlayWords({"CAT"});
    // The level has one word, so 1 is the first number past the end.
    EXPECT_THROW(Rules().GetLetters(1), std::out_of_range);
    EXPECT_THROW(Rules().GetLettersOfWord(-1), std::out_of_range);
    // Check() answers a bad word number with an empty result, where the letter methods throw.
    EXPECT_FALSE(Rules().Check("CAT", 3));
}

// ---- checking answers ----

struct CheckCase {
    std::string name;
    std::vector<std::string> words;
    std::vector<bool> solvedBefore;
    int word;
    std::string answer;
    bool right;
    int currentWordAfter;
};

// Test names and failure messages show a case by its name.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckTest : public GameEngineTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(CheckTest, MarksTheWordAndMovesToTheNextUnsolved) {
    const CheckCase& c = GetParam();
    PlayWords(c.words);
    // Set after PlayWords(), because the level's record exists only once the level has been
    // loaded.
    for (size_t k = 0; k < c.solvedBefore.size(); ++k)
        Current().wordsStatus->Set(static_cast<int32_t>(k), c.solvedBefore[k]);
    U().currentWord = c.word;
    // Saved now so that disk and memory agree before the check. Otherwise a wrong answer, which
    // changes nothing, could fail the comparison with the saved record at the end.
    hub.SaveUserData();

    // Without a word number the answer is checked against the current word, set above.
    const auto result = Rules().Check(c.answer);
    EXPECT_EQ(result.has_value(), c.right);
    if (c.right) {
        EXPECT_EQ(*result, c.answer);
    }
    // A wrong answer must not clear a word solved earlier, so the expected mark is "right now or
    // solved before".
    EXPECT_EQ(Current().wordsStatus->At(c.word), c.right || c.solvedBefore[static_cast<size_t>(c.word)]);
    EXPECT_EQ(U().currentWord, c.currentWordAfter);
    // Whatever the check changed is on disk at once, the level-finishing word too.
    EXPECT_EQ(SavedRecord(), U());
}

// The search for the next word starts after the answered one. With word 1 solved, answering word 0
// leads to 2; in the four-word case answering word 3 wraps round to 0. If no word is left, the
// number stays where it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckTest,
    testing::Values(
        CheckCase{"NextUnsolvedAfterIt", {"CAT", "DOG", "EMU"}, {false, true, false}, 0, "CAT", true, 2},
        CheckCase{"TheLastWordFinishesTheLevelAndIsSaved", {"CAT", "DOG", "EMU"}, {true, true, false}, 2, "EMU",
                  true, 2},
        CheckCase{"WrapsRoundToTheFirstUnsolved", {"AB", "CD", "EF", "GH"}, {false, true, true, false}, 3, "GH",
                  true, 0},
        CheckCase{"LetterCaseMatters", {"CAT", "DOG"}, {false, false}, 0, "Cat", false, 0},
        CheckCase{"ASpaceInTheAnswerIsNotSpelled", {"ice cream", "CAKE"}, {false, false}, 0, "ICECREAM", true, 1},
        CheckCase{"AWrongAnswerChangesNothing", {"CAT", "DOG"}, {false, false}, 1, "DOC", false, 1},
        CheckCase{"CyrillicIsUpperCasedToo", {"ёж", "кот"}, {false, false}, 0, "ЁЖ", true, 1}),
    [](const auto& info) { return info.param.name; });

// ---- coins ----

TEST_F(GameEngineTest, PayingExactlyTheBalanceIsAllowedAndSaved) {
    PlayWords({"CAT"});
    U().money = 300;
    EXPECT_TRUE(Rules().CheckAbilityToPay(300));
    EXPECT_FALSE(Rules().CheckAbilityToPay(301));
    Rules().Pay(300);
    EXPECT_EQ(U().money, 0);
    EXPECT_EQ(SavedRecord()->money, 0);
    // Set in memory only. AddMoney() then saves the sum, 299 + 40 = 339.
    U().money = 299;
    EXPECT_FALSE(Rules().CheckAbilityToPay(300));
    Rules().AddMoney(40);
    EXPECT_EQ(SavedRecord()->money, 339);
}

TEST_F(GameEngineTest, CoinsNeverWrapRound) {
    PlayWords({"CAT"});
    // 2147483600 + 100 would be 2147483700, past the largest 32-bit value, so the balance has to
    // stop at 2147483647.
    U().money = 2147483600;
    Rules().AddMoney(100);
    EXPECT_EQ(U().money, 2147483647);
    EXPECT_TRUE(Rules().CheckAbilityToPay(2147483647));
    // A balance in debt (payments are not checked here) stops at the bottom end.
    U().money = -2147483600;
    Rules().Pay(100);
    // Written as a subtraction because 2147483648 does not fit an int, so the minus sign would be
    // applied to a wider type.
    EXPECT_EQ(U().money, -2147483647 - 1);
    EXPECT_FALSE(Rules().CheckAbilityToPay(1));
}

TEST_F(GameEngineTest, TheDailyGiftPaysThroughTheRules) {
    PlayWords({"CAT"});
    hub.AddMoney(25);
    // The 150 coins from SetUp() plus 25.
    EXPECT_EQ(SavedRecord()->money, 175);
}

TEST_F(GameEngineTest, RatingOpensTheMarketPageAndIsRemembered) {
    PlayWords({"CAT"});
    hub.androidGameId = "org.example.crossword";
    std::string opened;
    // The platform call is replaced by one that only keeps the address, so nothing is opened
    // during the test.
    hub.platform.openUrl = [&](const std::string& address) { opened = address; };
    Rules().Rate();
    EXPECT_EQ(opened, "market://details?id=org.example.crossword");
    EXPECT_TRUE(SavedRecord()->avoidRate);
}

// ---- the next level ----

class NextLevelTest : public GameEngineTest {
protected:
    void SetUp() override {
        GameEngineTest::SetUp();
        // Exactly the two sets that complectsCount calls shipped. The base SetUp() has to run
        // first.
        WriteArchive(assets, 0, TwelveLevels("A"), {"en"});
        WriteArchive(assets, 1, TwelveLevels("B"), {"en"});
    }
    std::pair<int, int> Where() { return {CurrentComplect(U()), CurrentLevelOfComplect(U())}; }
    // Replaces only the word marks of the current level. Its opened flag and other data stay as
    // InitLevel left them, unlike SolveLevel(), which writes a whole new record.
    void Finish() { Current().wordsStatus = LevelWith({true, true, true}, {4, 3, 5}).wordsStatus; }
    // Every level of the set opened and finished.
    void SolveSet(int set) {
        for (int l = 0; l < LEVELS_PER_SET; ++l)
            SolveLevel(set, l);
    }
};

TEST_F(NextLevelTest, AnUnfinishedLevelStays) {
    ASSERT_TRUE(hub.InitLevel(0, 3));
    EXPECT_FALSE(Rules().NextLevel());
    EXPECT_EQ(Where(), (std::pair{0, 3}));
}

TEST_F(NextLevelTest, GoesBackToAnOpenUnfinishedLevelBeforeNewOnes) {
    // InitLevel leaves each level open, so level 1 stays open and unfinished when level 3 becomes
    // current. It must then win over levels 2 and 4, which were never opened.
    ASSERT_TRUE(hub.InitLevel(0, 1));
    ASSERT_TRUE(hub.InitLevel(0, 3));
    SolveLevel(0, 0);
    Finish();
    EXPECT_TRUE(Rules().NextLevel());
    EXPECT_EQ(Where(), (std::pair{0, 1}));
}

TEST_F(NextLevelTest, AClosedUnfinishedLevelIsPassedOver) {
    // Level 1 is loaded first only to give it a record, which is then marked closed. Level 2 has
    // no record at all, and that is the one to be opened.
    ASSERT_TRUE(hub.InitLevel(0, 1));
    ASSERT_TRUE(hub.InitLevel(0, 0));
    (*LevelEntry(0, 1)).opened = false;
    Finish();
    EXPECT_TRUE(Rules().NextLevel());
    EXPECT_EQ(Where(), (std::pair{0, 2}));
}

TEST_F(NextLevelTest, TheLastLevelOfASetOpensTheNextSetNeverBought) {
    // Levels 0 to 10 are solved and 11 is finished below, so nothing is left in set 0. Set 1 has
    // no record yet, and the move has to create it open.
    for (int l = 0; l < 11; ++l)
        SolveLevel(0, l);
    ASSERT_TRUE(hub.InitLevel(0, 11));
    Finish();
    EXPECT_TRUE(Rules().NextLevel());
    EXPECT_EQ(Where(), (std::pair{1, 0}));
    EXPECT_TRUE((*U().complectsData->Find(1))->opened);
    EXPECT_EQ(SavedRecord()->currComplect, 1);
}

TEST_F(NextLevelTest, AfterTheLastSetPlayWrapsRoundToTheFirstUnfinished) {
    // The order matters: both sets are solved first, then level 5 of set 0 is put back to one
    // solved word of three, the only unfinished level left.
    SolveSet(0);
    SolveSet(1);
    (*(*U().complectsData->Find(0))->levelsData).Set(5, LevelWith({true, false, false}, {4, 3, 5}));
    ASSERT_TRUE(hub.InitLevel(1, 11));
    Finish();
    EXPECT_TRUE(Rules().NextLevel());
    EXPECT_EQ(Where(), (std::pair{0, 5}));
}

TEST_F(NextLevelTest, WithEverythingFinishedTheCurrentLevelStays) {
    SolveSet(0);
    SolveSet(1);
    ASSERT_TRUE(hub.InitLevel(1, 7));
    Finish();
    EXPECT_FALSE(Rules().NextLevel());
    EXPECT_EQ(Where(), (std::pair{1, 7}));
}

TEST_F(NextLevelTest, DownloadedSetsFollowTheShippedOnesAndUnloadableSetsArePassedOver) {
    // Sets 2 to 14 ship with the game but their archives are missing here.
    hub.data->complectsCount = 15;
    // A downloaded set needs both its archive in the data folder and its number in remoteContent.
    // With 15 shipped sets, 0 to 14, it is the first number after them.
    WriteArchive(dataDir, 15, TwelveLevels("R"), {"en"});
    U().remoteContent->Add(15);
    SolveSet(0);
    SolveSet(1);
    ASSERT_TRUE(hub.InitLevel(1, 11));
    Finish();
    EXPECT_TRUE(Rules().NextLevel());
    EXPECT_EQ(Where(), (std::pair{15, 0}));
    // The prefix R was given only to set 15, so this word shows that its archive was really
    // loaded, not just that the numbers moved.
    EXPECT_EQ(hub.gameState->currentLevel.words.at(0).word, "RONE0");
}

TEST_F(NextLevelTest, ALevelThatCannotBeLoadedIsPassedOver) {
    // Rewrites set 0 without the English asset of level 1, so play has to go from level 0 to level
    // 2.
    WriteArchive(assets, 0, TwelveLevels("A"), {"en"}, {{1, "en"}});
    ASSERT_TRUE(hub.InitLevel(0, 0));
    Finish();
    EXPECT_TRUE(Rules().NextLevel());
    EXPECT_EQ(Where(), (std::pair{0, 2}));
}

TEST_F(NextLevelTest, BuyingALevelOrASetMakesItCurrent) {
    ASSERT_TRUE(hub.InitLevel(0, 0));
    // Level 6 was never opened, and the purchase alone makes it open and current. Coins are not
    // checked by this test.
    EXPECT_TRUE(Rules().BuyClosedLevel(0, 6));
    EXPECT_EQ(Where(), (std::pair{0, 6}));
    EXPECT_TRUE(LevelEntry(0, 6)->opened);
    EXPECT_TRUE(Rules().BuyClosedComplect(1));
    EXPECT_EQ(Where(), (std::pair{1, 0}));
    EXPECT_EQ(SavedRecord()->currComplect, 1);
}

// A level or set that cannot be loaded is reported, stays closed, and the
// level played before stays current.
TEST_F(NextLevelTest, BuyingWhatCannotBeLoadedOpensNothing) {
    WriteArchive(assets, 0, TwelveLevels("A"), {"en"}, {{6, "en"}});   // level 6 has no English asset
    ASSERT_TRUE(hub.InitLevel(0, 2));
    EXPECT_FALSE(Rules().BuyClosedLevel(0, 6));
    EXPECT_EQ(Where(), (std::pair{0, 2}));
    // The failed purchase must not even leave a closed record behind.
    EXPECT_EQ(LevelEntry(0, 6), nullptr);
    struct Case {
        const char* what;
        int set;
        const char* archiveBytes;   // nullptr: no archive
    };
    for (const Case& k : {Case{"a damaged archive", 1, "PK not a zip"}, Case{"no archive", 1, nullptr},
                          Case{"neither shipped nor downloaded", 20, nullptr}}) {
        SCOPED_TRACE(k.what);
        // Removed first so that each case starts without an archive. For set 1 this takes away the
        // good one written by SetUp().
        std::filesystem::remove(assets / LevelArchiveFileName(k.set));
        if (k.archiveBytes)
            std::ofstream(assets / LevelArchiveFileName(k.set), std::ios::binary) << k.archiveBytes;
        EXPECT_FALSE(Rules().BuyClosedComplect(k.set));
        EXPECT_EQ(Where(), (std::pair{0, 2}));
        const auto* entry = U().complectsData->Find(k.set);
        // No record, an empty one and a closed one are all accepted; only an opened set is wrong.
        EXPECT_FALSE(entry && *entry && (*entry)->opened);
    }
}

}  // namespace
