/*
 * Drives the levels screen through a headless engine and checks what the player would see and what
 * ends up in the user data. A test first prepares the state that the screen is built from (shipped
 * sets, current set, progress, coins, remote bucket), then opens the scene, taps nodes by path and
 * runs frames. Results are read from two places: the node tree for rows, tiles and panels, and
 * hub.userData for coins and the current set. Preparation has to come before the scene is opened,
 * because the rows are made from that state. Tests about screen shape open the same hub's data in
 * a second engine with its own window size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LevelsTestSupport.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "screens/common/Look.h"
#include "screens/levels/ComplectView.h"
#include "ui/Localization.h"
#include "ui/LocalizationManager.h"

namespace {

using LevelsTest::LevelsWorld;

class LevelsRows : public LevelsWorld {
protected:
    // The levels screen in an engine of its own, on a screen of another shape.
    struct OwnScreen {
        // The engine is built on the backend, so backend has to stay declared before engine:
        // members are constructed in declaration order and destroyed in reverse.
        explicit OwnScreen(const BackendOptions& options) : backend(options), engine(backend) {}
        HeadlessBackend backend;
        Engine engine;
    };
    // Builds the scene from the fixture's hub, so sets and progress prepared before the call show
    // up in this second engine. The scene callback captures the fixture, hence the result must not
    // outlive it. Two frames are stepped before returning, and callers read positions straight
    // away.
    std::unique_ptr<OwnScreen> OpenOn(const BackendOptions& options) {
        auto own = std::make_unique<OwnScreen>(options);
        own->engine.RegisterScene("LEVELS", [this](Engine& e) { BuildLevelsScene(hub, e); });
        own->engine.LoadSceneNow("LEVELS");
        own->engine.Step();
        own->engine.Step();
        return own;
    }
    // Works after OpenOn has loaded the scene, since neither lookup is checked for null. The
    // reference belongs to own's engine and dies with it.
    static const LevelsController& Levels(OwnScreen& own) {
        return *own.engine.Root().FindChild("LevelsScreen")->GetComponent<LevelsController>();
    }
};

// Progress takes the set, the number of levels opened and the number finished. Set 3 gets no
// progress and so stands for a closed row, while set 2 with 11 of 12 finished shows that opening
// every level is not enough for the finished kind.
TEST_F(LevelsRows, TitlesProgressAndKindsOfRows) {
    Shipped(10);
    Current(1);
    Progress(0, 12, 12);   // finished
    Progress(1, 6, 5);     // open, 5 of 12 finished
    Progress(2, 12, 11);   // every level opened, one left: still open
    Progress(9, 1, 0);
    LevelsController& levels = Open();
    ASSERT_EQ(levels.complectRows.size(), 10u);
    EXPECT_EQ(Text("complectRows[0]/name"), "Set 1");
    EXPECT_EQ(Text("complectRows[9]/name"), "Set 10");
    // Pairs of row index and the template the row should come from. Set 9 has one opened level, so
    // it uses the open kind although its tiles stay folded away.
    const std::pair<int, const char*> kinds[] = {{0, "complectDoneRowTemplate"}, {1, "complectRowTemplate"},
                                                 {2, "complectRowTemplate"},     {3, "complectClosedRowTemplate"},
                                                 {9, "complectRowTemplate"}};
    for (const auto& [row, kind] : kinds) {
        // A row made from a template keeps the template's children.
        Node* made = levels.complectRows[static_cast<size_t>(row)];
        Node* templ = engine.Root().FindChild("LevelsScreen")->FindChild(kind);
        EXPECT_EQ(made->ChildCount(), templ->ChildCount()) << row;
        EXPECT_EQ(made->FindChild("header") != nullptr, templ->FindChild("header") != nullptr) << row;
    }
    // The count shown is finished levels, not opened ones: set 1 has 6 opened and 5 finished,
    // which gives 5/12.
    EXPECT_EQ(Text("complectRows[1]/progress"), "5/12");
    EXPECT_EQ(Text("complectRows[2]/progress"), "11/12");
    EXPECT_EQ(Text("complectRows[9]/progress"), "0/12");
    // The current set's row is open with its pictures; the others are closed.
    EXPECT_TRUE(Shown("complectRows[1]/buttons[11]"));
    EXPECT_FALSE(Shown("complectRows[9]/buttons[0]"));
    // The picture path is built from the set index and then the level index, both counted from
    // zero, while the visible title counts from one.
    EXPECT_EQ(Find("complectRows[1]/buttons[3]/images[3]")->GetComponent<Image>()->sprite.name, "assets/content/1/3/pic.jpg");
}

// Four sets with set 0 current give three folded rows of 216 and one unfolded row. At width 1080
// that is 648 + 1176 = 1824. A wider list has a lower unfolded row, 648 + 936 = 1584, and a
// download row adds another 216, making 2040.
TEST_F(LevelsRows, ContentHeightCountsTheRowsAndTheOpenOne) {
    struct Case {
        const char* name;
        float listWidth;
        std::vector<int> bucket;
        float height;
    };
    const Case cases[] = {
        {"nothing to download", 1080, {}, 3 * 216 + 1176},
        {"wide list", 1500, {}, 3 * 216 + 936},
        {"a download row", 1080, {15}, 4 * 216 + 1176},
    };
    for (const Case& c : cases) {
        // GoogleTest has already called SetUp before the body and will call TearDown after it, so
        // calling them in this order keeps the pairs balanced and gives the case a fresh world.
        // Nodes and references from the previous pass are invalid from here on.
        TearDown();
        SetUp();
        Shipped(4);
        Current(0);
        if (!c.bucket.empty())
            Bucket(c.bucket);
        // The scene is loaded directly rather than through Open, so that the list can be given its
        // width before any frames run.
        engine.LoadSceneNow("LEVELS");
        Node* list = Find("levelList");
        // Negative insets push both sides outwards: for 1500 they are -(1500 - 1080) / 2 = -210,
        // which adds 420 to the width of 1080. For 1080 they are zero.
        list->transform.Stretch(-(c.listWidth - 1080) / 2, 148, -(c.listWidth - 1080) / 2, 0);
        Frames(2);
        LevelsController& levels = Controller();
        // The height the controller computes and the height actually set on the content node must
        // agree, otherwise scrolling would end too early or run past the last row.
        EXPECT_FLOAT_EQ(levels.BuiltContentHeight(), c.height) << c.name;
        EXPECT_FLOAT_EQ(Find("levelList/content")->transform.sizeDelta.y, c.height) << c.name;
    }
}

// With all twelve sets finished there is no level left to play in the current set, so the list
// moves to the download row if there is one and otherwise stays at the top.
TEST_F(LevelsRows, FinishedCurrentSetScrollsToTheDownloadRowOrNowhere) {
    for (bool withBucket : {true, false}) {
        TearDown();
        SetUp();
        Shipped(12);
        Current(11);
        for (int c = 0; c < 12; ++c)
            Progress(c, 12, 12);
        if (withBucket)
            Bucket({15});
        LevelsController& levels = Open();
        Node* content = Find("levelList/content");
        if (withBucket) {
            // noSnap goes with a chosen scroll position: it is set when the list was moved to a
            // row and unset when the list was left at zero.
            EXPECT_TRUE(levels.noSnap);
            // The download row comes to rest at the top of the list, or the list
            // stops where the row is in view.
            const Rect row = Find("downloadRow")->CanvasRect();
            const Rect list = Find("levelList")->CanvasRect();
            const float scrolled = content->transform.anchoredPosition.y;
            // The furthest the content can scroll: its height less the visible height of the list.
            const float end = content->transform.sizeDelta.y - list.h;
            EXPECT_GT(scrolled, 0);
            EXPECT_TRUE(std::abs(row.y - list.y) < 0.5f || scrolled <= end + 0.5f)
                << "row at " << row.y - list.y << ", scrolled " << scrolled << " of " << end;
            // Whichever way the list came to rest, the bottom of the download row may not lie
            // below the bottom of the list.
            EXPECT_LE(row.y + row.h, list.y + list.h);
        } else {
            EXPECT_FALSE(levels.noSnap);
            EXPECT_FLOAT_EQ(content->transform.anchoredPosition.y, 0);
        }
    }
}

// The list as the player first sees it: the current set's row in view whole,
// below the top bar, and no row cut by the list's top edge.
TEST_F(LevelsRows, TheCurrentRowRestsWholeBelowTheTopBarAndNoRowIsCutAtTheTop) {
    struct Case {
        const char* name;
        int shipped;
        int current;
        BackendOptions screen;
    };
    BackendOptions tallWithCutOut;
    // A narrow, tall window with 120 taken off at the top, which moves the top bar down and the
    // list with it.
    tallWithCutOut.windowWidth = 1080;
    tallWithCutOut.windowHeight = 2400;
    tallWithCutOut.safeAreaInsets = {0, 120, 0, 0};
    const Case cases[] = {
        {"set 0 just finished", 15, 1, {}},
        {"a cut-out at the top", 15, 1, tallWithCutOut},
        {"a set far down", 15, 9, {}},
        {"too short a list to bring the row up", 4, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Shipped(c.shipped);
        // The sets before the current one are finished and the current one has a single open
        // level, so the current set is the one the list should move to.
        for (int done = 0; done < c.current; ++done)
            Progress(done, 12, 12);
        Progress(c.current, 1, 0);
        Current(c.current);
        // A local of the loop body, so this engine is destroyed before the next pass tears down
        // the fixture whose hub its scene uses.
        auto own = OpenOn(c.screen);
        const LevelsController& levels = Levels(*own);
        ASSERT_TRUE(levels.noSnap);
        Node* bar = levels.view.topPanel;
        // Children of the bar can reach lower than the bar itself, so the lowest bottom edge among
        // them all is taken. Canvas y grows downwards, which makes y + h the bottom.
        float barBottom = bar->CanvasRect().y + bar->CanvasRect().h;
        for (size_t k = 0; k < bar->ChildCount(); ++k)
            barBottom = std::max(barBottom, bar->Child(k)->CanvasRect().y + bar->Child(k)->CanvasRect().h);
        const Rect list = levels.view.levelList->CanvasRect();
        EXPECT_GE(list.y + 0.5f, barBottom);
        const Rect row = levels.complectRows.at(static_cast<size_t>(c.current))->CanvasRect();
        // Comparisons of positions allow half a unit, so float rounding in the layout does not
        // fail the test.
        EXPECT_GE(row.y + 0.5f, list.y);
        EXPECT_LE(row.y + row.h, list.y + list.h + 0.5f);
        for (size_t i = 0; i < levels.complectRows.size(); ++i) {
            const Rect other = levels.complectRows[i]->CanvasRect();
            // A row passes if it starts at or below the list's top edge, or has ended by then.
            // With the list starting at 148, a row from 100 to 316 would meet neither condition
            // and count as cut.
            EXPECT_TRUE(other.y >= list.y - 0.5f || other.y + other.h <= list.y + 0.5f)
                << "row " << i << " is cut: " << other.y << ".." << other.y + other.h << ", list from " << list.y;
        }
    }
}

// The open set's twelve tiles on a phone, a tablet and a window turned
// sideways: each keeps about a level picture's shape (so the picture is not
// squashed), none overlaps another, and all lie inside the list.
TEST_F(LevelsRows, TilesKeepThePicturesShapeOnEveryScreenShape) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {{"phone", 1080, 1920}, {"tablet", 1536, 2048}, {"landscape", 1920, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Shipped(3);
        Progress(0, 1, 0);
        Current(0);
        BackendOptions options;
        options.windowWidth = c.width;
        options.windowHeight = c.height;
        auto own = OpenOn(options);
        const LevelsController& levels = Levels(*own);
        const Rect list = levels.view.levelList->CanvasRect();
        // The tiles are taken from the row's own component rather than by path, so the loop
        // follows whatever buttons the row holds.
        auto* row = levels.complectRows.at(0)->GetComponent<ComplectView>();
        ASSERT_TRUE(row);
        std::vector<Rect> tiles;
        for (Button* tile : row->buttons)
            tiles.push_back(tile->GetNode().CanvasRect());
        for (size_t i = 0; i < tiles.size(); ++i) {
            const Rect& t = tiles[i];
            // Width over height may differ from the picture's ratio by up to 0.25, which leaves
            // the layout room to fit the tiles to different widths.
            EXPECT_NEAR(t.w / t.h, LevelsController::TILE_ASPECT, 0.25f) << "tile " << i << ": " << t.w << " x " << t.h;
            EXPECT_GE(t.x, list.x - 0.5f);
            EXPECT_LE(t.x + t.w, list.x + list.w + 0.5f);
            for (size_t j = 0; j < i; ++j) {
                const Rect& o = tiles[j];
                // Two tiles overlap when their spans cross on both axes by more than half a unit.
                // Spans 0..100 and 99.8..200 on x merely touch: 99.8 is not below 99.5.
                EXPECT_FALSE(t.x < o.x + o.w - 0.5f && o.x < t.x + t.w - 0.5f && t.y < o.y + o.h - 0.5f &&
                             o.y < t.y + t.h - 0.5f)
                    << "tiles " << j << " and " << i;
            }
        }
    }
}

TEST_F(LevelsRows, TappingFinishedOpenAndClosedTiles) {
    Shipped(2);
    Current(0);
    Progress(0, 3, 1);   // level 0 finished, 1 and 2 open, 3..11 closed
    Open();
    // Tapping a finished level neither offers a purchase nor leaves the screen. The tap on an open
    // level comes last, because it replaces the scene that the other paths are looked up in.
    Tap("complectRows[0]/buttons[0]");
    EXPECT_FALSE(Shown("closedPanel"));
    EXPECT_EQ(engine.ActiveScene(), "LEVELS");
    EXPECT_EQ(Find("complectRows[0]/buttons[0]/frames[0]")->GetComponent<Image>()->sprite.name, "levelDone");
    EXPECT_EQ(Find("complectRows[0]/buttons[5]/frames[5]")->GetComponent<Image>()->sprite.name, "levelClosed");

    Tap("complectRows[0]/buttons[5]");
    EXPECT_TRUE(Shown("closedPanel"));
    Tap("closedPanel/Card/close");
    EXPECT_FALSE(Shown("closedPanel"));

    Tap("complectRows[0]/buttons[2]");
    Frames(30);   // the fade before the scene change
    EXPECT_EQ(engine.ActiveScene(), "GAME");
    EXPECT_EQ(hub.userData->currLevelOfComplect, 2);
}

TEST_F(LevelsRows, BuyingAClosedLevelNeedsThreeHundredCoins) {
    // The exact price and one coin less: 300 is accepted and leaves 0, while 299 is refused and
    // stays untouched.
    for (int money : {300, 299}) {
        TearDown();
        SetUp();
        Shipped(2);
        Current(0);
        Progress(0, 2, 0);
        hub.userData->money = money;
        Open();
        Tap("complectRows[0]/buttons[4]");
        Tap("closedPanel/Card/buy");
        if (money == 300) {
            EXPECT_EQ(hub.userData->money, 0);
            EXPECT_FALSE(Shown("closedPanel"));
            // Checked before the frames below run, while the levels scene and its tiles still
            // exist.
            EXPECT_EQ(Find("complectRows[0]/buttons[4]/frames[4]")->GetComponent<Image>()->sprite.name, "lecelOpen");
            // The stored entry may be empty. A filled one is turned into a plain pointer and an
            // empty one into nullptr, so the assertion can stop the test before opened is read.
            const LevelData* level = hub.userData->complectsData->At(0)->levelsData->At(4) ? &*hub.userData->complectsData->At(0)->levelsData->At(4) : nullptr;
            ASSERT_NE(level, nullptr);
            EXPECT_TRUE(level->opened);
            Frames(30);   // the level bought is played at once, behind the fade
            EXPECT_EQ(engine.ActiveScene(), "GAME");
            EXPECT_EQ(hub.userData->currLevelOfComplect, 4);
            // Starting the bought level must not take coins a second time.
            EXPECT_EQ(hub.userData->money, 0);
        } else {
            EXPECT_EQ(hub.userData->money, 299);
            // Too few coins lead to the shop, and the tile keeps its closed frame.
            EXPECT_TRUE(Shown("ShopPanel"));
            EXPECT_EQ(Find("complectRows[0]/buttons[4]/frames[4]")->GetComponent<Image>()->sprite.name, "levelClosed");
        }
    }
}

TEST_F(LevelsRows, BuyingAClosedSetNeedsTwelveHundredCoins) {
    for (int money : {1200, 1199}) {
        TearDown();
        SetUp();
        Shipped(3);
        Current(0);
        hub.userData->money = money;
        LevelsController& levels = Open();
        Tap("complectRows[2]/button");
        EXPECT_TRUE(Shown("closedComplectPanel"));
        // The tap stores which set the panel is about, and the purchase that follows applies to
        // that set.
        EXPECT_EQ(levels.currentComplect, 2);
        Tap("closedComplectPanel/Card/buy");
        // Gives the screen a frame to rebuild its rows before they are looked up again.
        Frames(1);
        // A set can be absent from the user data, present with an empty entry, or filled. All
        // three levels are tested before opened is read, and in the refused case any of them short
        // of opened is correct.
        const auto* entry = hub.userData->complectsData->Find(2);
        if (money == 1200) {
            EXPECT_EQ(hub.userData->money, 0);
            ASSERT_TRUE(entry && *entry && (*entry)->opened);
            EXPECT_EQ(hub.userData->currComplect, 2);
            EXPECT_TRUE(Shown("complectRows[2]/buttons[0]"));   // rebuilt as the open, current set
            Frames(30);   // its first level is played at once
            EXPECT_EQ(engine.ActiveScene(), "GAME");
            EXPECT_EQ(hub.userData->currComplect, 2);
            EXPECT_EQ(hub.userData->currLevelOfComplect, 0);
        } else {
            EXPECT_EQ(hub.userData->money, 1199);
            EXPECT_TRUE(Shown("ShopPanel"));
            EXPECT_FALSE(entry && *entry && (*entry)->opened);
        }
    }
}

// What cannot be opened is not paid for: a level whose text is missing from
// its set's archive, and a set whose archive is damaged or gone.
TEST_F(LevelsRows, BuyingWhatCannotBeOpenedKeepsTheCoinsAndStaysOnTheScreen) {
    struct Case {
        const char* what;
        const char* tile;
        const char* buy;
    };
    const Case cases[] = {
        {"a level without its text", "complectRows[0]/buttons[4]", "closedPanel/Card/buy"},
        {"a damaged set", "complectRows[2]/button", "closedComplectPanel/Card/buy"},
        {"a set whose archive is gone", "complectRows[2]/button", "closedComplectPanel/Card/buy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Shipped(3);
        // Set 0 without the English text of level 4.
        GameTest::WriteArchive(assets, 0, GameTest::TwelveLevels("A"), {"en"}, {{4, "en"}});
        if (std::string(c.what) == "a damaged set")
            std::ofstream(assets / LevelArchiveFileName(2), std::ios::binary) << "PK damaged";
        else if (std::string(c.what) == "a set whose archive is gone")
            std::filesystem::remove(assets / LevelArchiveFileName(2));
        // The archives are altered after Shipped has written them and before the screen opens, so
        // the screen meets them already broken.
        Current(0);
        Progress(0, 2, 0);
        // Enough for either price, 300 or 1200, so a refusal here cannot come from a lack of
        // coins.
        hub.userData->money = 5000;
        Open();
        Tap(c.tile);
        Tap(c.buy);
        // As long as the other tests wait for the fade into the game, so a scene change started by
        // mistake would show up below.
        Frames(30);
        EXPECT_EQ(hub.userData->money, 5000);
        EXPECT_EQ(engine.ActiveScene(), "LEVELS");
        EXPECT_EQ(hub.userData->currComplect, 0);
        const auto* two = hub.userData->complectsData->Find(2);
        EXPECT_FALSE(two && *two && (*two)->opened);
        const auto* four = (*hub.userData->complectsData->Find(0))->levelsData->Find(4);
        EXPECT_FALSE(four && *four && (*four)->opened);
        // The player is told, and the message closes like the other panels.
        EXPECT_TRUE(Shown("notOpenedPanel"));
        Tap("notOpenedPanel/Card/ok");
        EXPECT_FALSE(Shown("notOpenedPanel"));
    }
}

// Each set's theme stands after its title, from the interface texts; a set
// the texts have no theme for shows its number alone.
TEST_F(LevelsRows, EachRowShowsItsSetsThemeBesideItsNumber) {
    Node* texts = engine.CreateNode("LocalizationManager");
    // Opening the screen loads a scene, which would otherwise take the texts away before the rows
    // read them.
    engine.KeepAcrossLoads(texts);
    auto* manager = texts->AddComponent<LocalizationManager>();
    // Covers both ways of having no theme: setTheme1 is present but empty, and setTheme3 has no
    // key at all. Rows 1 and 3 must look the same.
    manager->LoadLocalizedText(std::make_shared<Localization>(Localization::FromJson(
        R"({"items": {"keys": ["levelComplect", "setTheme0", "setTheme1", "setTheme2"],)"
        R"( "values": ["Paket ", "Küche", "", "Zoo"]}})",
        "test")));
    Shipped(4);
    Current(0);
    Progress(0, 12, 12);   // finished row
    Progress(1, 2, 0);     // open row
    Open();                // 2 and 3 are closed rows
    const std::pair<const char*, const char*> rows[] = {
        {"complectRows[0]", "Küche"}, {"complectRows[1]", ""}, {"complectRows[2]", "Zoo"}, {"complectRows[3]", ""}};
    for (const auto& [row, theme] : rows) {
        SCOPED_TRACE(row);
        // Compares just the six characters of the translated prefix, leaving the set number after
        // it out of the check.
        EXPECT_EQ(Text(std::string(row) + "/name").substr(0, 6), "Paket ");
        EXPECT_EQ(Text(std::string(row) + "/theme"), theme);
        // On the title's line, after the title's text.
        const Rect name = Find(std::string(row) + "/name/value")->CanvasRect();
        const Rect beside = Find(std::string(row) + "/theme/value")->CanvasRect();
        EXPECT_FLOAT_EQ(beside.y, name.y);
        // The title's node may be wider than its text, so the text itself is measured and the
        // theme has to start at or beyond its end.
        const float titleWidth = backend.MeasureText(Text(std::string(row) + "/name"), Look::TEXT_TITLE, true).x;
        EXPECT_GE(beside.x, name.x + titleWidth);
    }
    // The node was kept across scene loads, so the test removes it itself and runs a frame while
    // the engine is still there.
    texts->Destroy();
    Frames(1);
}

TEST_F(LevelsRows, OpeningOrClosingARowMakesItsSetCurrent) {
    Shipped(3);
    Current(0);
    Progress(0, 2, 0);
    Progress(1, 2, 0);
    Open();
    // A header tap toggles the row. Opening set 1 does not fold set 0, which is why the second tap
    // below closes row 0 rather than opening it.
    Tap("complectRows[1]/header");   // opens set 1
    EXPECT_EQ(hub.userData->currComplect, 1);
    EXPECT_TRUE(Shown("complectRows[1]/buttons[0]"));
    EXPECT_EQ(Find("complectRows[1]/buttons[0]/images[0]")->GetComponent<Image>()->sprite.name, "assets/content/1/0/pic.jpg");
    Tap("complectRows[0]/header");   // closes the open row of set 0: set 0 is current again
    EXPECT_FALSE(Shown("complectRows[0]/buttons[0]"));
    EXPECT_EQ(hub.userData->currComplect, 0);
}

TEST_F(LevelsRows, BackKeyClosesABuyPanelBeforeLeavingTheScreen) {
    for (const char* tapped : {"complectRows[0]/buttons[5]", "complectRows[1]/button"}) {
        SCOPED_TRACE(tapped);
        TearDown();
        SetUp();
        Shipped(2);
        Current(0);
        Progress(0, 3, 1);
        Open();
        Tap(tapped);
        // The path tells which panel to expect: "complectRows[1]/button" ends with "/button" and
        // means a closed set, whereas "complectRows[0]/buttons[5]" ends with an index and means a
        // closed level.
        const std::string panel = std::string(tapped).ends_with("/button") ? "closedComplectPanel" : "closedPanel";
        ASSERT_TRUE(Shown(panel));
        InputEvent back;
        back.kind = InputKind::Key;
        back.key = "back";
        engine.InjectInput(back);
        // Waits out a full fade, so the check that the screen is still LEVELS would catch a back
        // key that both closed the panel and left.
        Frames(30);
        EXPECT_FALSE(Shown(panel));
        EXPECT_EQ(engine.ActiveScene(), "LEVELS");
        engine.InjectInput(back);
        Frames(30);
        EXPECT_EQ(engine.ActiveScene(), "MAIN");
    }
}

// With no panel open, a single back key is enough to leave.
TEST_F(LevelsRows, BackGoesToTheMainScreen) {
    Shipped(1);
    Current(0);
    Open();
    InputEvent back;
    back.kind = InputKind::Key;
    back.key = "back";
    engine.InjectInput(back);
    Frames(30);
    EXPECT_EQ(engine.ActiveScene(), "MAIN");
}

}  // namespace
