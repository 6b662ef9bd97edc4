// Letter entry and checking: solving a word, crossing words solved by their
// neighbour and the order of their animations, clearing an answer,
// the random word, and keyboard play. (A letter a hint left without its
// button is a case of the play state's tests, tests/rules/PuzzleStateTest.cpp.)

#include <algorithm>

#include "GameTestSupport.h"
#include "core/PlayerSwitches.h"
#include "engine/AudioSource.h"
#include "screens/common/BaseSounds.h"
#include "ui/Shake.h"

using namespace GameScreenTest;

namespace {

class GameEntryTest : public GameScreen {
protected:
    bool Cursor(int r, int c) { return game->puzzle.Cursor() == r * 14 + c; }
    int HiddenButtons() {
        int n = 0;
        for (Button* b : V().letters)
            n += b->GetNode().GetComponent<Animator>()->GetBool("hide");
        return n;
    }
};

TEST_F(GameEntryTest, FillingTheLastCellRightSolvesTheWordAndItsPanelClosesAfterTheAnimation) {
    Open(1, 0, {{{"ice cream", 2, 1, true}, {"MILK", 1, 1, false}}});
    TapCell(2, 1);
    Frames(1);
    Spell("ICECREAM");
    EXPECT_TRUE(Shows(V().finishPanel));
    EXPECT_FALSE(Shows(V().cellPanel));
    EXPECT_EQ(V().finishAnswerText->text, "ICECREAM");   // as spelled in the cells
    EXPECT_FALSE(game->puzzle.Cursor());
    for (int c = 1; c <= 8; ++c) {
        EXPECT_TRUE(Locked(2, c));
        EXPECT_EQ(SpriteOf(2, c), "locked");
    }
    EXPECT_EQ(Solved(1, 0), (std::vector<bool>{true, false}));
    EXPECT_EQ(U().currentWord, 1);   // the next unsolved word
    // The eight cells pulse within half a second; the toast goes with them.
    Seconds(0.45);
    EXPECT_TRUE(Shows(V().finishPanel));
    Seconds(0.1);
    EXPECT_FALSE(Shows(V().finishPanel));
    EXPECT_TRUE(Shows(V().clickPanel));
}

TEST_F(GameEntryTest, ACrossingWordCompletedByItsNeighbourIsSolvedAndAnimatesSecond) {
    // MAP's M and P are opened; its A is the crossing cell of CAT.
    Open(1, 0, {CrossingPair()}, [](LevelData& p) {
        (*p.openedLetters->Find(1))->Set(0, true);
        (*p.openedLetters->Find(1))->Set(2, true);
    });
    TapCell(2, 2);
    Frames(1);
    Spell("CAT");
    EXPECT_EQ(Solved(1, 0), (std::vector<bool>{true, true}));
    EXPECT_EQ(V().finishAnswerText->text, "CAT");
    // CAT's three cells pulse first, then MAP's two others, 0.05 s apart.
    EXPECT_TRUE(Cell(2, 2)->animator->IsPlaying());
    EXPECT_FALSE(Cell(1, 3)->animator->IsPlaying());
    Seconds(0.17);
    EXPECT_TRUE(Cell(1, 3)->animator->IsPlaying());
    EXPECT_TRUE(Shows(V().finishPanel));
    // Both words within half a second; then the level's stars and its panel.
    Seconds(0.35);
    EXPECT_FALSE(Shows(V().finishPanel));
    Seconds(0.45);
    EXPECT_TRUE(Shows(V().finishLevelPanel));
}

TEST_F(GameEntryTest, ACrossingWordWithAnEmptyCellIsNotSolvedByItsNeighbour) {
    Open(1, 0, {CrossingPair()}, [](LevelData& p) { (*p.openedLetters->Find(1))->Set(0, true); });
    TapCell(2, 2);
    Frames(1);
    Spell("CAT");
    EXPECT_EQ(Solved(1, 0), (std::vector<bool>{true, false}));
    Seconds(1);
    EXPECT_FALSE(Shows(V().finishLevelPanel));
}

// A word filled to its end that is not the answer shakes once, with the wrong
// sound and a buzz; its letters stay. Taking one back and filling it wrong
// again answers again; with reduce motion the sound and buzz come, no shake.
TEST_F(GameEntryTest, AFullWrongWordShakesPlaysTheWrongSoundAndBuzzesOncePerFilling) {
    std::filesystem::create_directory_symlink(std::filesystem::path(CROSSWORD_SOURCE_DIR) / "assets" / "sounds",
                                              assets / "sounds");
    Node* speaker = engine->CreateNode("AudioSource");
    engine->KeepAcrossLoads(speaker);
    hub.audioSource = speaker->AddComponent<AudioSource>();
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        PlayerSwitches::SetReduceMotion(reduceMotion);
        backend.ClearVibrations();
        Open(1, 0, {CrossingPair()});
        const ClipHandle wrong = GameSounds::Of(hub, *engine).wrong;
        ASSERT_NE(wrong, 0);
        const float home = Cell(2, 2)->GetNode().transform.anchoredPosition.x;
        TapCell(2, 2);
        Frames(1);
        Spell("AC");
        EXPECT_TRUE(backend.Vibrations().empty()) << "not full yet";
        Spell("T");
        EXPECT_EQ(game->GetAnswer(), "ACT");   // the letters stay for the player to take back
        EXPECT_EQ(SpriteOf(2, 2), "wrong");
        EXPECT_EQ(backend.Playing(), wrong);
        EXPECT_EQ(backend.Vibrations().size(), 1u);
        EXPECT_EQ(V().shake->Running(), !reduceMotion);
        Frames(2);
        EXPECT_EQ(Cell(2, 2)->GetNode().transform.anchoredPosition.x != home, !reduceMotion);
        Frames(3);
        EXPECT_EQ(backend.Vibrations().size(), 1u) << "once per filling, not every frame";
        Seconds(Shake::SECONDS);
        EXPECT_FALSE(V().shake->Running());
        EXPECT_EQ(Cell(2, 2)->GetNode().transform.anchoredPosition.x, home);

        game->TakeBackLastLetter();
        EXPECT_EQ(game->GetAnswer(), "AC*");
        Spell("T");
        EXPECT_EQ(backend.Vibrations().size(), 2u);
        Seconds(Shake::SECONDS + 0.1);
        EXPECT_EQ(Cell(2, 2)->GetNode().transform.anchoredPosition.x, home);
    }
    PlayerSwitches::SetReduceMotion(false);
}

TEST_F(GameEntryTest, ClearingKeepsLockedLettersAndGivesTheOthersBack) {
    Open(1, 0, {{{"BOX", 6, 6, true, {1}}, {"ZOO", 0, 0, true}}});
    TapCell(6, 6);
    Frames(1);
    Spell("X");
    EXPECT_EQ(game->GetAnswer(), "XO*");
    game->ClearAnswerText();
    EXPECT_EQ(game->GetAnswer(), "*O*");
    EXPECT_TRUE(Cursor(6, 6));
    Frames(1);
    // Only the O given by the level uses up a button.
    EXPECT_EQ(HiddenButtons(), 1);
}

TEST_F(GameEntryTest, ARandomWordIsAnUnsolvedOneAndNothingHappensWhenAllAreSolved) {
    Open(1, 0, {{{"CAT", 2, 2, true}, {"MAP", 1, 3, false}, {"BOX", 6, 6, true}}},
         [](LevelData& p) { p.wordsStatus->Set(0, true); });
    for (int i = 0; i < 20; ++i) {
        game->ChooseRandomWord();
        ASSERT_NE(game->SelectedWord(), 0);
        EXPECT_EQ(U().currentWord, game->SelectedWord());
        EXPECT_EQ(game->puzzle.Across(), game->SelectedWord() == 2);
    }
    Frames(1);
    EXPECT_TRUE(Shows(V().cellPanel));

    // Every word solved: the control does nothing and fails nowhere.
    Open(1, 1, {{}, CrossingPair()}, [](LevelData& p) {
        for (auto& e : *p.wordsStatus)
            e.value = true;
    });
    game->ChooseRandomWord();
    EXPECT_EQ(game->SelectedWord(), -1);
    EXPECT_FALSE(Logged("failed")) << testing::PrintToString(errors);
}

TEST_F(GameEntryTest, KeyboardTypingBackspaceAndEscape) {
    Open(1, 3, {{}, {}, {}, {{"ДОМ", 2, 2, true}, {"МАК", 2, 4, false}}});
    TapCell(2, 2);
    Frames(1);
    engine->InjectInput({InputKind::Text, {}, {}, 0, "д7"});   // lower case Cyrillic; 7 is on no button
    Frames(1);
    EXPECT_EQ(game->GetAnswer(), "Д**");
    engine->InjectInput({InputKind::Text, {}, {}, 0, "О"});
    Frames(1);
    EXPECT_EQ(game->GetAnswer(), "ДО*");
    engine->InjectInput({InputKind::Key, {}, {}, 0, "BackSpace"});
    Frames(1);
    EXPECT_EQ(game->GetAnswer(), "Д**");   // the letter placed last goes first
    engine->InjectInput({InputKind::Text, {}, {}, 0, "ом"});
    Frames(1);
    EXPECT_EQ(Solved(1, 3)[0], true);
    engine->InjectInput({InputKind::Key, {}, {}, 0, "back"});
    Frames(30);
    EXPECT_EQ(engine->ActiveScene(), "LEVELS");
}

// Typing a letter that no free button shows is not silent: the cursor cell
// shakes (and the taking-back sound plays); a letter that can go in is placed
// without a shake.
TEST_F(GameEntryTest, ATypedLetterNoFreeButtonShowsShakesTheCursorCell) {
    Open(1, 3, {{}, {}, {}, {{"ДОМ", 2, 2, true}, {"МАК", 2, 4, false}}});
    TapCell(2, 2);
    Frames(1);
    auto shown = [&](const std::string& letter) {
        return std::count_if(V().letterTexts.begin(), V().letterTexts.end(), [&](Label* l) { return l->text == letter; });
    };
    std::string absent;
    for (const std::string& l : SplitLetters("БВГЖЗИЙЛНПРСТУФХЦЧШЩЭЮЯ"))
        if (shown(l) == 0) {
            absent = l;
            break;
        }
    ASSERT_FALSE(absent.empty());
    ASSERT_EQ(shown("Д"), 1) << "the pool of this seed shows Д once";
    struct Step {
        std::string typed;
        const char* answer;
        std::pair<int, int> cursor;   // the cell that shakes, or does not
        bool shakes;
    };
    const Step steps[] = {
        {absent, "***", {2, 2}, true},
        {"д", "Д**", {2, 3}, false},
        {"Д", "Д**", {2, 3}, true},   // its one button is in use
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        Seconds(0.5);   // any earlier shake is over
        engine->InjectInput({InputKind::Text, {}, {}, 0, step.typed});
        Frames(1);
        EXPECT_EQ(game->GetAnswer(), step.answer);
        EXPECT_EQ(Cell(step.cursor.first, step.cursor.second)->GetNode().GetComponent<Animator>()->IsPlaying(), step.shakes);
    }
}

}  // namespace

namespace {

// Keys act only where a tap could: while a panel or a full-screen advert card
// covers the letters, typing and Backspace change nothing; once it is gone,
// they work again.
TEST_F(GameEntryTest, KeysDoNothingWhileAPanelOrAnAdvertCardCoversTheLetters) {
    Open(1, 3, {{}, {}, {}, {{"ДОМ", 2, 2, true}, {"МАК", 2, 4, false}}});
    // The house adverts' overlay as it stands across scenes, with its video card.
    Node* card = engine->CreateNode("HouseAdverts")->AddChild("HouseRewardedVideo");
    card->SetActive(false);
    TapCell(2, 2);
    Frames(1);
    auto type = [&](const std::string& text) {
        engine->InjectInput({InputKind::Text, {}, {}, 0, text});
        Frames(1);
    };
    auto backspace = [&] {
        engine->InjectInput({InputKind::Key, {}, {}, 0, "BackSpace"});
        Frames(1);
    };
    const std::pair<const char*, Node*> covers[] = {
        {"settings", V().settingsPanel}, {"shop", V().shopPanel},       {"no video", V().noVideoPanel},
        {"hints", V().hintPanel},        {"picture", V().scaleImageView}, {"video card", card},
    };
    for (const auto& [name, cover] : covers) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(cover);
        type("д");
        ASSERT_EQ(game->GetAnswer(), "Д**");
        cover->SetActive(true);
        type("о");
        EXPECT_EQ(game->GetAnswer(), "Д**");
        backspace();
        EXPECT_EQ(game->GetAnswer(), "Д**");
        cover->SetActive(false);
        backspace();
        EXPECT_EQ(game->GetAnswer(), "***");
    }
}

}  // namespace
