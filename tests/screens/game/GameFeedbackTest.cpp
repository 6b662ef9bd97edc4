// The puzzle screen answers the player: a full wrong word shakes (with its
// sound and a vibration), a solved word pulses under a toast that taps go
// through, a finished level bursts into stars before its panel. Every effect
// is under 0.6 s, a tap ends it, and "reduce motion" leaves the motion out.

#include "GameTestSupport.h"
#include "core/PlayerSwitches.h"
#include "engine/AudioSource.h"

using namespace GameScreenTest;

namespace {

class GameFeedbackTest : public GameScreen {
protected:
    void SetUp() override {
        GameScreen::SetUp();
        Node* node = engine->CreateNode("AudioSource");
        hub.audioSource = node->AddComponent<AudioSource>();
        engine->KeepAcrossLoads(node);
    }
    // The fixture's sets have no sounds: each sound gets a handle of its own.
    void OpenWithSounds(int set, int level, std::vector<LevelLayout> levels,
                        const std::function<void(LevelData&)>& tweak = {}) {
        Open(set, level, std::move(levels), tweak);
        V().wrongAnswer = 901;
        V().completeWord = 902;
        V().completeLevel = 903;
        V().putLetter = 904;
        V().removeLetter = 905;
    }
    // BOX across at (6, 6) and ZOO at (0, 0): the second word keeps the level open.
    void OpenBox() {
        OpenWithSounds(1, 0, {{{"BOX", 6, 6, true}, {"ZOO", 0, 0, true}}});
        TapCell(6, 6);
        Frames(1);
    }
    float X(int r, int c) { return Cell(r, c)->GetNode().transform.anchoredPosition.x; }
    // A tap on the board where no cell is (position (r, c) holds no letter).
    void TapEmpty(int r, int c) {
        const Rect at = Cell(r, c)->GetNode().CanvasRect();
        for (InputKind kind : {InputKind::PointerDown, InputKind::PointerUp}) {
            InputEvent e;
            e.kind = kind;
            e.position = {at.x + at.w / 2, at.y + at.h / 2};
            engine->InjectInput(e);
        }
    }
};

TEST_F(GameFeedbackTest, AFullWrongWordShakesSoundsAndVibratesAndKeepsItsLetters) {
    for (bool still : {false, true}) {
        SCOPED_TRACE(still ? "reduce motion" : "motion");
        PlayerSwitches::SetReduceMotion(still);
        OpenBox();
        const float home = X(6, 6);
        const size_t vibrations = backend.Vibrations().size();
        Spell("OBX");   // every cell filled, not the answer
        const int played = backend.ClipsPlayed();
        EXPECT_EQ(backend.Playing(), V().wrongAnswer);
        EXPECT_EQ(backend.Vibrations().size(), vibrations + 1);
        float widest = 0;
        for (int f = 0; f < 36; ++f) {   // 0.6 s
            Frames(1);
            widest = std::max(widest, std::abs(X(6, 6) - home));
        }
        if (still)
            EXPECT_EQ(widest, 0);
        else
            EXPECT_GT(widest, 4);
        EXPECT_EQ(X(6, 6), home);   // back in its place
        EXPECT_EQ(X(6, 8), X(6, 6) + 2 * game->CellSide());
        EXPECT_EQ(game->GetAnswer(), "OBX");
        EXPECT_EQ(SpriteOf(6, 6), "wrong");
        EXPECT_EQ(backend.ClipsPlayed(), played);   // once
    }
}

TEST_F(GameFeedbackTest, AShakeEndsAtATapWithTheCellsInPlace) {
    OpenBox();
    const float home = X(6, 7);
    Spell("OBX");
    for (int f = 0; f < 6 && X(6, 7) == home; ++f)
        Frames(1);
    ASSERT_NE(X(6, 7), home);
    TapEmpty(3, 3);
    Frames(1);
    EXPECT_EQ(X(6, 7), home);
}

TEST_F(GameFeedbackTest, ASolvedWordPulsesUnderAToastThatTapsGoThrough) {
    Open(1, 0, {{{"ice cream", 2, 1, true}, {"MILK", 1, 1, false}, {"ZOO", 8, 0, true}}});
    TapCell(2, 1);
    Frames(1);
    Spell("ICECREAM");
    ASSERT_TRUE(Shows(V().finishPanel));
    // The toast stands above the board and covers none of it.
    const Rect toast = V().finishPanel->FindChild("Card")->CanvasRect(), board = V().board->CanvasRect();
    EXPECT_LE(toast.y + toast.h, board.y);
    // The last of the eight cells pulses within the first quarter of a second.
    Seconds(0.25);
    EXPECT_TRUE(Cell(2, 8)->animator->IsPlaying());
    // A tap on a cell of another word goes through; the toast goes with the pulses.
    TapCell(8, 0);
    Frames(1);
    EXPECT_EQ(game->SelectedWord(), 2);
    Seconds(0.3);
    EXPECT_FALSE(Shows(V().finishPanel));
    EXPECT_TRUE(Shows(V().cellPanel));
    EXPECT_FALSE(Shows(V().clickPanel));   // the word selected meanwhile keeps its letters
}

TEST_F(GameFeedbackTest, TheToastLastsAsLongAsThePulsesUnderSixTenthsOfASecond) {
    struct Case {
        const char* name;
        bool still;
        double shownFor;   // at least
        double goneBy;
    };
    const Case cases[] = {{"motion", false, 0.3, 0.6}, {"reduce motion", true, 0, 1.0 / 60}};
    int level = 0;   // a level of its own for each case: the record keeps what the last one solved
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlayerSwitches::SetReduceMotion(k.still);
        std::vector<LevelLayout> levels(2, {{"ice cream", 2, 1, true}, {"MILK", 1, 1, false}});
        Open(1, level++, levels);
        TapCell(2, 1);
        Frames(1);
        Spell("ICECREAM");
        if (k.shownFor > 0) {
            Seconds(k.shownFor);
            EXPECT_TRUE(Shows(V().finishPanel));
        }
        Seconds(k.goneBy - k.shownFor);
        EXPECT_FALSE(Shows(V().finishPanel));
        EXPECT_TRUE(Shows(V().clickPanel));
    }
}

// The last word of a level: its cells pulse, then stars burst over the grid
// with the level's sound, then the level panel opens; a tap skips to it.
TEST_F(GameFeedbackTest, AFinishedLevelBurstsIntoStarsBeforeItsPanel) {
    struct Case {
        const char* name;
        bool still, tap;
    };
    int level = 0;   // a level of its own for each case
    for (const Case& k : {Case{"motion", false, false}, Case{"a tap", false, true}, Case{"reduce motion", true, false}}) {
        SCOPED_TRACE(k.name);
        PlayerSwitches::SetReduceMotion(k.still);
        OpenWithSounds(1, level++, std::vector<LevelLayout>(3, CrossingPair()),
                       [](LevelData& p) { p.wordsStatus->Set(1, true); });
        TapCell(2, 2);
        Frames(1);
        Spell("CT");   // MAP, solved, shows the A
        const int sounds = backend.ClipsPlayed();
        if (k.still) {
            Frames(2);
            EXPECT_FALSE(Shows(V().celebration));
            EXPECT_TRUE(Shows(V().finishLevelPanel));
            continue;
        }
        Seconds(0.55);   // the pulses
        ASSERT_TRUE(Shows(V().celebration));
        EXPECT_FALSE(Shows(V().finishLevelPanel));
        EXPECT_TRUE(Shows(V().board));   // the solved grid stays in sight
        EXPECT_EQ(backend.Playing(), V().completeLevel);
        if (k.tap) {
            TapEmpty(1, 2);
            Frames(2);
        } else {
            Seconds(0.5);
        }
        EXPECT_FALSE(Shows(V().celebration));
        EXPECT_TRUE(Shows(V().finishLevelPanel));
        EXPECT_EQ(backend.ClipsPlayed(), sounds + 1);   // the level's sound once
    }
}

}  // namespace
