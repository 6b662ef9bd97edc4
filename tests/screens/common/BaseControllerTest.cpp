// The common screen controller on a screen built with the shared top bar and
// panels: the back key and the shop, rewarded coins, sounds and the switch, the
// top bar against a cut-out, scene changes with and without the fade, and the
// language choice.
#include <gtest/gtest.h>

#include <set>

#include "screens/common/BaseScreenFixture.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "core/PlayerSwitches.h"
#include "screens/common/BaseController.h"
#include "screens/common/BaseScene.h"
#include "screens/common/BaseSounds.h"
#include "screens/common/Look.h"
#include "ui/ButtonAnimation.h"
#include "ui/Fading.h"
#include "ui/RadioButtonController.h"
#include "ui/ToggleSpriteSwap.h"

namespace {

// A bare controller stands in for a real screen: it passes start and update on to the common code
// and counts the back actions that reach it. The tests build it with the shared top bar and
// panels, run at least one frame so that it starts, then tap controls or call its methods and look
// at the view, the hub's record, the preferences and the headless backend. Settings that a screen
// reads as it starts, such as the sound switch or a cut-out, therefore have to be in place before
// it is built.
class ProbeController : public BaseController<BaseView> {
public:
    using BaseController<BaseView>::BaseController;
    int backs = 0;
    void Back() override { ++backs; }
    void Start() override { OnStart(); }
    void Update() override { OnUpdate(); }
};

class BaseControllerTest : public ScreenWorld {
protected:
    // MakeEngine replaces the engine and its backend, so a test can call this once per case in a
    // loop. Each call ends the life of the nodes of the one before, and a controller or view
    // pointer kept from an earlier call must not be used again. With withFade false the root has
    // no Fading at all, which is a different case from one that is there but disabled.
    ProbeController& Screen(bool withFade = true, BackendOptions options = {}) {
        MakeEngine(options);
        Node* root = engine->CreateNode("Probe");
        root->transform.Stretch();
        probe = root->AddComponent<ProbeController>(hub);
        if (withFade)
            root->AddComponent<Fading>();
        BaseScene::BuildTopBar(*engine, root, *probe, probe->view);
        BaseScene::BuildPanels(*engine, root, *probe, probe->view);
        return *probe;
    }
    // The count starts again with each new backend, so after Screen() it covers the current screen
    // only.
    int Played() const { return backend->ClipsPlayed(); }

    ProbeController* probe = nullptr;
};

TEST_F(BaseControllerTest, BackKeyClosesAnOpenShopFirstAndOnlyThenGoesBack) {
    StartedIn("en");
    ProbeController& c = Screen();
    Frames(1);
    Tap(Find("Probe/TopPanel/Row/CoinsButton"));
    ASSERT_TRUE(c.view.shopPanel->ActiveSelf());
    PressBack();
    EXPECT_FALSE(c.view.shopPanel->ActiveSelf());
    EXPECT_EQ(c.backs, 0);
    PressBack();
    EXPECT_EQ(c.backs, 1);
}

// Panels open over one another: the settings, the shop over them, and the
// no-video panel that the shop's video opens. Each back press closes the one
// on top; the screen's back action comes only once none is open.
TEST_F(BaseControllerTest, BackKeyClosesTheOpenPanelsFromTheTopDownBeforeGoingBack) {
    StartedIn("en");
    ProbeController& c = Screen();
    Frames(1);
    Tap(Find("Probe/TopPanel/Row/SettingsButton"));
    c.OpenShop();
    Tap(Find("Probe/ShopPanel/Card/ShopVideo"));   // no video is ready
    // Listed from the top panel down, the reverse of the order in which they were opened.
    Node* order[] = {c.view.noVideoPanel, c.view.shopPanel, c.view.settingsPanel};
    for (Node* panel : order)
        ASSERT_TRUE(panel->ActiveSelf());
    for (size_t closed = 1; closed <= std::size(order); ++closed) {
        PressBack();
        // After n presses the first n panels of the list are closed and the rest still open. After
        // one press, panel 0 is closed while 1 and 2 stay open. Checking all three each time also
        // catches a press that closes two at once.
        for (size_t k = 0; k < std::size(order); ++k)
            EXPECT_EQ(order[k]->ActiveSelf(), k >= closed) << "after " << closed << " presses, panel " << k;
        EXPECT_EQ(c.backs, 0);
    }
    PressBack();
    EXPECT_EQ(c.backs, 1);
}

TEST_F(BaseControllerTest, ARewardedVideoIsCreditedOnceInTheFrameItIsSeenAndSaved) {
    StartedIn("en");
    ProbeController& c = Screen();
    Frames(1);
    // These two fields are how a finished video reports its reward; the controller picks them up
    // in its update. The record starts with 150 coins, so 30 more make 180. Both fields must be
    // cleared in the same frame, or the later frames would pay again.
    hub.gameState->rewardVideoRewarded = true;
    hub.gameState->rewardedAmount = 30;
    Frames(1);
    EXPECT_EQ(U().money, 180);
    EXPECT_EQ(c.view.money->text, "180");
    EXPECT_FALSE(hub.gameState->rewardVideoRewarded);
    EXPECT_EQ(hub.gameState->rewardedAmount, 0);
    Frames(3);
    EXPECT_EQ(U().money, 180);
    ASSERT_TRUE(SavedRecord("en"));
    EXPECT_EQ(SavedRecord("en")->money, 180);
}

TEST_F(BaseControllerTest, TheCoinVideoPaysThirtyWhenReadyAndOtherwiseSaysThereIsNone) {
    StartedIn("en");
    ProbeController& c = Screen();
    Frames(1);
    // With no video ready, nothing may be asked of the video source, and the player gets the panel
    // instead.
    c.ShowRewardedVideo();
    EXPECT_TRUE(videos.shown.empty());
    EXPECT_TRUE(c.view.noVideoPanel->ActiveSelf());
    c.CloseNoVideoPanel();
    // Readiness is looked up at the moment of the tap, so the same screen can now show a video.
    // The recorded 30 is the reward handed to the source.
    videos.ready = true;
    c.OpenShop();
    Tap(Find("Probe/ShopPanel/Card/ShopVideo"));
    EXPECT_EQ(videos.shown, (std::vector<int32_t>{30}));
    EXPECT_FALSE(c.view.noVideoPanel->ActiveSelf());
}

TEST_F(BaseControllerTest, NoSoundPlaysWithSoundOffOrBeforeTheRecordExists) {
    struct Case {
        bool record;
        bool avoidAudio;
        int played;
    };
    for (const Case& k : {Case{true, false, 1}, Case{true, true, 0}, Case{false, false, 0}}) {
        ResetSaveIoForTests();
        // The record of the case before must go, since the last case needs the hub to have none:
        // the sound code then has to cope with a null record and stay silent.
        hub.userData.reset();
        InstallGameRules(hub);
        if (k.record) {
            StartedIn("en");
            U().avoidAudio = k.avoidAudio;
        }
        ProbeController& c = Screen();
        Frames(1);
        // Without this check the two silent cases would also pass if the clip had simply failed to
        // load.
        ASSERT_NE(c.view.buttonAudio, 0) << "the click sound was not loaded";
        c.OpenSettings();
        c.CloseSettings();
        c.PlayButtonSound();
        // Opening the settings, closing them and the direct call each play one click, so three are
        // expected with sound on and none otherwise.
        EXPECT_EQ(Played(), 3 * k.played) << "record " << k.record << ", sound off " << k.avoidAudio;
    }
}

// Every sound of the game is one of the files in assets/sounds, each its own
// clip; any of them plays in one call, and only with sound on.
TEST_F(BaseControllerTest, EachGameSoundIsLoadedAndPlaysOnlyWithSoundOn) {
    const GameSound all[] = {GameSound::Tap,       GameSound::Button,     GameSound::LetterPlaced,
                             GameSound::LetterTaken, GameSound::Wrong,    GameSound::WordSolved,
                             GameSound::LevelSolved, GameSound::Coins};
    StartedIn("en");
    Screen();
    Frames(1);
    const GameSounds& sounds = GameSounds::Of(hub, *engine);
    // The set starts with the music clip, so an effect that shared its clip with the music would
    // fail as well as two effects sharing one.
    std::set<ClipHandle> clips{sounds.music};
    for (GameSound sound : all) {
        const ClipHandle clip = sounds.Clip(sound);
        EXPECT_NE(clip, 0) << static_cast<int>(sound);
        EXPECT_TRUE(clips.insert(clip).second) << "two sounds share clip " << clip;
        // The count is taken afresh for each sound. It has to rise by one with sound on and then
        // stay there once the setting is turned off.
        const int before = Played();
        GameSounds::Play(hub, *engine, sound);
        EXPECT_EQ(Played(), before + 1);
        EXPECT_EQ(backend->Playing(), clip);
        U().avoidAudio = true;
        GameSounds::Play(hub, *engine, sound);
        EXPECT_EQ(Played(), before + 1) << "played with sound off";
        // Sound goes back on for the next entry of the list.
        U().avoidAudio = false;
    }
}

// The music loops while its switch and the sound switch are both on, and
// stops within a frame of either going off.
TEST_F(BaseControllerTest, TheMusicFollowsTheMusicAndSoundSwitches) {
    StartedIn("en");
    Screen();
    Frames(1);
    const ClipHandle music = GameSounds::Of(hub, *engine).music;
    ASSERT_NE(music, 0);
    EXPECT_EQ(backend->MusicPlaying(), 0) << "the music is off until the player turns it on";
    struct Step {
        bool musicSwitch, soundOff;
        bool plays;
    };
    // The steps run on one screen, so their order matters: the third shows that the music comes
    // back after the sound switch silenced it, and the last that its own switch stops it too.
    for (const Step& step : {Step{true, false, true}, Step{true, true, false}, Step{true, false, true},
                             Step{false, false, false}}) {
        PlayerSwitches::SetMusicOn(step.musicSwitch);
        U().avoidAudio = step.soundOff;
        Frames(1);
        EXPECT_EQ(backend->MusicPlaying(), step.plays ? music : 0)
            << "music switch " << step.musicSwitch << ", sound off " << step.soundOff;
    }
}

TEST_F(BaseControllerTest, TheSoundSwitchShowsTheSavedSettingAndItsChangeSurvivesARestart) {
    StartedIn("en");
    // Set before the screen is built, because the switch takes its first position from the record
    // when the screen starts.
    U().avoidAudio = true;
    ProbeController& c = Screen();
    Frames(1);
    // Sound was off: the switch shows "off" without flipping the setting again.
    ToggleSpriteSwap* toggle = c.view.audioButton;
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(toggle->targetImage->sprite.name, "switch_off");
    EXPECT_TRUE(U().avoidAudio);

    c.OpenSettings();
    Frames(1);
    Tap(&toggle->GetNode());
    EXPECT_FALSE(U().avoidAudio);
    EXPECT_EQ(toggle->targetImage->sprite.name, "switch_on");
    // Reading the record again replaces the one in memory, so the change is seen only if the tap
    // itself saved it.
    hub.LoadUserData();   // the record as the next start reads it
    EXPECT_FALSE(U().avoidAudio);
    Tap(&toggle->GetNode());
    hub.LoadUserData();
    EXPECT_TRUE(U().avoidAudio);
}

// The reduce-motion and music switches live in the preferences, off until the
// player turns them on; a hand-edited value other than 1 reads as off.
TEST_F(BaseControllerTest, TheMotionAndMusicSwitchesShowAndStoreTheirPreference) {
    struct Case {
        const char* button;
        const char* key;
        // A pointer to the static getter, so each check after a tap asks for the value anew.
        bool (*stored)();
    };
    for (const Case& k : {Case{"ReduceMotionButton", PlayerSwitches::REDUCE_MOTION_KEY, PlayerSwitches::ReduceMotion},
                          Case{"MusicButton", PlayerSwitches::MUSIC_KEY, PlayerSwitches::MusicOn}}) {
        SCOPED_TRACE(k.button);
        // Here -1 stands for a key that is not stored at all, which differs from a stored 0. Both
        // read as off, and so does 7.
        for (int before : {-1, 0, 1, 7}) {
            StartedIn("en");
            if (before < 0)
                preferences.DeleteKey(k.key);
            else
                preferences.SetInt(k.key, before);
            const bool on = before == 1;
            ProbeController& c = Screen();
            Frames(1);
            auto* toggle = Find(std::string("Probe/SettingsPanel/Card/") + k.button)->GetComponent<ToggleSpriteSwap>();
            ASSERT_NE(toggle, nullptr);
            EXPECT_EQ(toggle->IsOn(), on) << "stored " << before;
            EXPECT_EQ(toggle->targetImage->sprite.name, on ? "toggle_on" : "toggle_off");
            EXPECT_EQ(k.stored(), on);
            c.OpenSettings();
            Frames(1);
            Tap(&toggle->GetNode());
            EXPECT_EQ(k.stored(), !on) << "stored " << before;
            // A tap writes the opposite of what was shown, not of the raw number: a stored 7 shows
            // as off and becomes 1, while a stored 1 becomes 0.
            EXPECT_EQ(preferences.GetInt(k.key, -1), on ? 0 : 1);
            Tap(&toggle->GetNode());
            EXPECT_EQ(k.stored(), on);
        }
    }
    // The two switches are separate, and neither touches the sound switch.
    StartedIn("en");
    // Both keys get a known start, so that the single tap below is the only thing that can turn
    // one on.
    preferences.SetInt(PlayerSwitches::REDUCE_MOTION_KEY, 0);
    preferences.SetInt(PlayerSwitches::MUSIC_KEY, 0);
    ProbeController& c = Screen();
    Frames(1);
    c.OpenSettings();
    Frames(1);
    Tap(Find("Probe/SettingsPanel/Card/ReduceMotionButton"));
    EXPECT_TRUE(PlayerSwitches::ReduceMotion());
    EXPECT_FALSE(PlayerSwitches::MusicOn());
    EXPECT_FALSE(U().avoidAudio);
}

TEST_F(BaseControllerTest, WithReducedMotionAScreenAppearsWithoutFadingIn) {
    for (bool reduce : {false, true}) {
        StartedIn("en");
        preferences.SetInt(PlayerSwitches::REDUCE_MOTION_KEY, reduce ? 1 : 0);
        ProbeController& c = Screen();
        Frames(1);
        // The comparison covers both ways: with reduced motion the cover is fully clear after the
        // first frame, and without it some of the fade must still be left.
        EXPECT_EQ(c.GetNode().GetComponent<Fading>()->alpha == 0.0f, reduce) << "reduce motion " << reduce;
    }
}

TEST_F(BaseControllerTest, TheTopBarGrowsIntoACutOutAtTheTopAndKeepsItsTopEdge) {
    struct Case {
        int width, height;
        float top;   // cut-out in pixels
        float wantHeight, wantY;
    };
    // The bar is 148 high without a cut-out. In both window sizes a pixel of cut-out adds 0.6
    // canvas units: 120 pixels add 72 and give 220, and 60 pixels add 36 and give 184. The
    // position is minus half the height, -110 for 220, because the bar is placed by its middle;
    // growing without moving would push its top edge off the screen.
    for (const Case& k : {Case{540, 960, 0, 148, -74}, Case{1080, 2400, 0, 148, -74},
                          Case{1080, 2400, 120, 220, -110}, Case{540, 960, 60, 184, -92}}) {
        StartedIn("en");
        BackendOptions options;
        options.windowWidth = k.width;
        options.windowHeight = k.height;
        options.safeAreaInsets = {0, k.top, 0, 0};
        ProbeController& c = Screen(true, options);
        Frames(2);
        const RectTransform& t = c.view.topPanel->transform;
        EXPECT_FLOAT_EQ(t.sizeDelta.y, k.wantHeight) << k.width << "x" << k.height << " cut " << k.top;
        EXPECT_FLOAT_EQ(t.anchoredPosition.y, k.wantY) << k.width << "x" << k.height << " cut " << k.top;
        EXPECT_FLOAT_EQ(c.view.topPanel->CanvasRect().y, 0);
        // Its controls stay below the cut-out, whatever the bar's own size.
        const float cut = engine->Screen().safeAreaInsets.y;
        EXPECT_GE(c.view.topPanel->Find("Row/SettingsButton")->CanvasRect().y, cut);
    }
}

TEST_F(BaseControllerTest, SceneChangesWaitForTheFadeOnlyWhenTheFadeIsOn) {
    struct Case {
        bool fade;
        bool disabled;
        bool reduceMotion;
        int framesBeforeLoad;   // headless frames are 1/60 s
    };
    // At 1/60 s a frame, 18 frames make a fade of 0.3 s. A fade that is disabled, missing or
    // overruled by reduced motion must cost no waiting.
    for (const Case& k : {Case{true, false, false, 18}, Case{true, true, false, 0}, Case{false, false, false, 0},
                          Case{true, false, true, 0}}) {
        StartedIn("en");
        preferences.SetInt(PlayerSwitches::REDUCE_MOTION_KEY, k.reduceMotion ? 1 : 0);
        ProbeController& c = Screen(k.fade);
        // The component stays on the node but is switched off, so finding one is not enough reason
        // to wait for it.
        if (k.disabled)
            c.GetNode().GetComponent<Fading>()->enabled = false;
        Frames(1);
        c.LoadScene(BaseControllerCore::GAME_SCENE);
        c.LoadScene(BaseControllerCore::LEVELS_SCENE);   // a second tap during the fade changes nothing
        int frames = 0;
        // The limit of 60 frames ends the loop when the scene never loads; the frame count below
        // then fails instead of the test hanging.
        while (!SceneLoaded() && frames < 60) {
            Frames(1);
            ++frames;
        }
        // One frame is for the load itself, with one to spare either way: 18 to 20 frames with the
        // fade, up to 2 without.
        EXPECT_NEAR(frames, k.framesBeforeLoad + 1, 1)
            << "fade " << k.fade << ", disabled " << k.disabled << ", reduce motion " << k.reduceMotion;
        // With the fade, the first request holds and GAME loads. Without it there is no fade to
        // shut out the second request, which comes before the next frame, so the later one wins
        // and LEVELS loads.
        EXPECT_EQ(engine->ActiveScene(), k.framesBeforeLoad > 0 ? "GAME" : "LEVELS");
    }
}

TEST_F(BaseControllerTest, ChoosingALanguageStoresItAndReloadsTheMainSceneAtOnce) {
    struct Case {
        int number;
        std::string code;   // empty: nothing stored
    };
    for (const Case& k : {Case{0, "en"}, Case{1, "ru"}, Case{2, "de"}, Case{3, "ua"}, Case{4, "es"}, Case{5, ""},
                          Case{-1, ""}}) {
        preferences.DeleteAll();
        StartedIn("en");
        // StartedIn stores "lang" itself, so the preferences are emptied again after it. Whatever
        // is found at the end was then written by ChooseLanguage. The deletion before it keeps the
        // choice of the previous case from reaching this one's start.
        preferences.DeleteAll();
        hub.isInit = true;
        ProbeController& c = Screen();
        Frames(1);
        c.ChooseLanguage(k.number);
        // Clearing the flag happens for the numbers outside 0 to 4 as well. Those store nothing,
        // yet still reload the main scene.
        EXPECT_FALSE(hub.isInit);
        Frames(1);
        EXPECT_TRUE(SceneLoaded()) << k.number;
        EXPECT_EQ(engine->ActiveScene(), "MAIN");
        EXPECT_EQ(preferences.GetString("lang", ""), k.code) << k.number;
        EXPECT_EQ(preferences.HasKey("langNumber"), !k.code.empty()) << k.number;
        if (!k.code.empty()) {
            EXPECT_EQ(preferences.GetInt("langNumber", -1), k.number);
        }
    }
}

TEST_F(BaseControllerTest, TheSettingsLanguageButtonsStandInLanguageNumberOrder) {
    StartedIn("de");
    ProbeController& c = Screen();
    Frames(1);
    c.ChooseLanguageRadioButton("de");
    ASSERT_EQ(c.view.languageButtons.size(), 5u);
    // The position in the list is the number that ChooseLanguage takes: 2 is German in both.
    EXPECT_EQ(c.view.languageButtons[2]->GetNode().Name(), "Lang_de");
    EXPECT_TRUE(c.view.languageButtons[2]->isSelected);
    // Marking another one lets the first go; unknown codes and numbers change nothing.
    c.ChooseLanguageRadioButton(3);
    c.ChooseLanguageRadioButton("fr");
    c.ChooseLanguageRadioButton(7);
    c.ChooseLanguageRadioButton(-1);
    int selected = 0;
    for (auto* b : c.view.languageButtons)
        selected += b->isSelected ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(c.view.languageButtons[3]->isSelected);
    // The radio controller keeps its own pointer to the chosen button, which has to agree with the
    // isSelected marks.
    EXPECT_EQ(c.view.languageRadioButtonController->selectedButton,
              c.view.languageButtons[3]->GetNode().GetComponent<Button>());
    // The button itself chooses its language.
    c.OpenSettings();
    Frames(1);
    Tap(&c.view.languageButtons[4]->GetNode());
    EXPECT_EQ(preferences.GetString("lang", ""), "es");
}

TEST_F(BaseControllerTest, EveryControlIsAtLeastTheMinimumTouchSize) {
    StartedIn("en");
    Screen();
    Frames(1);
    // The walk keeps its own stack and goes through every node under the root without asking
    // whether it is active, so buttons in closed panels are measured too.
    std::vector<Node*> stack{&engine->Root()};
    int buttons = 0;
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (size_t i = 0; i < n->ChildCount(); ++i)
            stack.push_back(n->Child(i));
        if (n->GetComponent<Button>()) {
            ++buttons;
            // Two sizes are checked: the area that takes taps, which may reach past the button
            // through its hit area, and the shorter side of the button's own rectangle. The added
            // 0.01 allows for rounding in the layout.
            const Rect r = TapArea(*n);
            EXPECT_GE(r.w + 0.01f, Look::MIN_TOUCH) << n->Path();
            EXPECT_GE(r.h + 0.01f, Look::MIN_TOUCH) << n->Path();
            const Rect face = n->CanvasRect();
            EXPECT_GE(std::min(face.w, face.h) + 0.01f, Look::MIN_FACE) << n->Path();
        }
    }
    // Guards against a walk that finds hardly any buttons and so passes without having checked
    // much.
    EXPECT_GT(buttons, 10);
}

}  // namespace
