/*
 * Puts the player's record on the controls that screens share and carries their taps back into the
 * settings, the wallet and scene changes. OnStart fills the labels and switches first and then
 * listens to the wallet, so later coins reach the top bar through ShowCoins without a direct call.
 * A rewarded video takes two steps: ShowRewardedVideo starts it, and OnUpdate collects the payment
 * from the game state in a later frame. A view may leave controls out, as its pointers are tested
 * before use.
 */
#include "screens/common/BaseController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/Coins.h"
#include "core/Game.h"
#include "core/GameHub.h"
#include "core/Language.h"
#include "core/PlayerSwitches.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/services/Preferences.h"
#include "rules/GameEngine.h"
#include "screens/common/BaseAdverts.h"
#include "screens/common/BaseSounds.h"
#include "ui/ButtonAnimation.h"
#include "ui/CountUp.h"
#include "ui/Fading.h"
#include "ui/FlyingIcon.h"
#include "ui/RadioButtonController.h"
#include "ui/ToggleSpriteSwap.h"

namespace {

void Show(Node* panel, bool shown) {
    if (panel)
        panel->SetActive(shown);
}

bool Shows(const Node* panel) { return panel && panel->ActiveSelf(); }

}  // namespace

void BaseControllerCore::OnStart() {
    BaseView& v = View();
    if (hub.userData) {
        if (v.scores)
            v.scores->text = std::to_string(hub.userData->scores);
        if (v.money)
            v.money->text = std::to_string(hub.userData->money);
        if (v.scoresCount)
            v.scoresCount->Show(hub.userData->scores);
        // ShowCoins later compares the balance with this counter's Value, so the starting number
        // has to be in place before changes arrive.
        if (v.moneyCount)
            v.moneyCount->Show(hub.userData->money);
        // The switch shows the saved setting without flipping it again.
        if (v.audioButton)
            v.audioButton->Initialize(!hub.userData->avoidAudio);
    }
    if (v.reduceMotionButton)
        v.reduceMotionButton->Initialize(PlayerSwitches::ReduceMotion(hub));
    if (v.musicButton)
        v.musicButton->Initialize(PlayerSwitches::MusicOn(hub));
    // With reduced motion a screen appears at once instead of fading in.
    if (Fading* fading = GetNode().GetComponent<Fading>(); fading && PlayerSwitches::ReduceMotion(hub))
        fading->alpha = 0;
    // The top bar's coins follow every change of the balance, and a record loaded later.
    coins_ = hub.wallet.Listen([this](int32_t, int32_t) { ShowCoins(); });
    if (v.topPanel) {
        // The bar grows by 0.6 of the cut-out at the top of the screen (in pixels)
        // and moves down by half of what it grew, so its top edge stays put.
        const ScreenInfo& screen = GetEngine().Screen();
        // On a screen 2400 high whose safe area starts at y 0 and is 2300 high, sy is 100: the bar
        // becomes 148 + 60 = 208 high and moves down by 30. The max keeps a safe area that reaches
        // past the screen from giving a negative cut-out.
        const float sy = std::max(0.0f, static_cast<float>(screen.height) - screen.safeArea.y - screen.safeArea.h);
        RectTransform& t = v.topPanel->transform;
        t.sizeDelta.y = 148 + sy * 0.6f;
        // The height above is assigned but this shift is added, so OnStart may run only once for a
        // built bar; a second run would move it down again.
        t.anchoredPosition.y += sy * -0.3f;
    }
}

void BaseControllerCore::OnUpdate() {
    // One press does one thing: when CloseTopPanel has closed a panel it returns true, and Back is
    // not called.
    if (GetEngine().GetInput().BackPressed() && !CloseTopPanel())
        Back();

    GameState& state = *hub.gameState;
    // While there is no record, the flag and the amount are left alone, so the payment waits for a
    // frame that has one.
    if (state.rewardVideoRewarded && hub.userData) {
        hub.wallet.Add(state.rewardedAmount);
        Log::Info("Rewarded video paid " + std::to_string(state.rewardedAmount) + " coins");
        // Lowering the flag is what makes a video pay once; the amount is cleared only after the
        // wallet and the log have read it.
        state.rewardVideoRewarded = false;
        state.rewardedAmount = 0;
    }
}

void BaseControllerCore::ShowCoins() {
    BaseView& v = View();
    if (!hub.userData)
        return;
    const int32_t money = hub.userData->money;
    // A view without a counter gets the plain number, with no sound and no flying coin.
    if (!v.moneyCount) {
        if (v.money)
            v.money->text = std::to_string(money);
        return;
    }
    const int64_t shown = v.moneyCount->Value();
    // Leaving here also keeps coinSource_ for the next real change.
    if (shown == money)
        return;
    v.moneyCount->CountTo(money);
    GameSounds::Play(hub, GetEngine(), GameSound::Coins);
    // Coins earned fly to the top bar from the control that earned them.
    Node* source = std::exchange(coinSource_, nullptr);
    // The exchange has emptied coinSource_ whichever way the balance went, so one CoinsComeFrom
    // serves one change. From 70 to 100 a coin flies; from 100 to 70 only the sound plays and the
    // counter runs.
    if (money > shown && source && v.coinIcon)
        FlyingIcon::Launch(*v.coinIcon, GetNode(), *source);
}

// OnStart sets up no listener for the stars, so code that changes the score has to call this
// itself.
void BaseControllerCore::ShowStars() {
    BaseView& v = View();
    if (!hub.userData)
        return;
    if (v.scoresCount)
        v.scoresCount->CountTo(hub.userData->scores);
    else if (v.scores)
        v.scores->text = std::to_string(hub.userData->scores);
}

// Closes at most one panel per call, going through that panel's own Close method so that the
// button sound is heard.
bool BaseControllerCore::CloseTopPanel() {
    BaseView& v = View();
    // The no-video panel opens over the shop; both over the settings.
    if (Shows(v.noVideoPanel))
        CloseNoVideoPanel();
    else if (Shows(v.shopPanel))
        CloseShop();
    else if (Shows(v.settingsPanel))
        CloseSettings();
    else
        return false;
    return true;
}

void BaseControllerCore::OpenShop() {
    PlayButtonSound();
    Show(View().shopPanel, true);
}
void BaseControllerCore::CloseShop() {
    PlayButtonSound();
    Show(View().shopPanel, false);
}
void BaseControllerCore::OpenSettings() {
    PlayButtonSound();
    Show(View().settingsPanel, true);
}
void BaseControllerCore::CloseSettings() {
    PlayButtonSound();
    Show(View().settingsPanel, false);
}
void BaseControllerCore::OpenNoVideoPanel() {
    PlayButtonSound();
    Show(View().noVideoPanel, true);
}
void BaseControllerCore::CloseNoVideoPanel() {
    PlayButtonSound();
    Show(View().noVideoPanel, false);
}

void BaseControllerCore::PlayButtonSound() { PlaySound(View().buttonAudio); }

void BaseControllerCore::PlaySound(ClipHandle clip) { GameSounds::PlayClip(hub, clip); }

void BaseControllerCore::AvoidAudio() {
    if (!hub.userData)
        return;
    // The stored value is turned round without asking the switch what it shows, so the two agree
    // only if each flip of the switch calls this exactly once.
    hub.userData->avoidAudio = !hub.userData->avoidAudio;
    hub.SaveUserData();
    Log::Info(hub.userData->avoidAudio ? "Sound off" : "Sound on");
}

void BaseControllerCore::SetReduceMotion(bool on) {
    PlayerSwitches::SetReduceMotion(hub, on);
    PlayButtonSound();
    Log::Info(on ? "Reduce motion on" : "Reduce motion off");
}

// Starts or stops no music itself: SoundBank::Update reads the stored choice and acts on it.
void BaseControllerCore::SetMusic(bool on) {
    PlayerSwitches::SetMusicOn(hub, on);
    PlayButtonSound();
    Log::Info(on ? "Music on" : "Music off");
}

void BaseControllerCore::ShowRewardedVideo() {
    if (IsRewardedVideoReady(hub)) {
        // Named before the video starts, because the coins arrive later through OnUpdate and the
        // wallet's listener. Without a shop panel nullptr is passed, which also drops a source
        // left from earlier.
        CoinsComeFrom(View().shopPanel ? View().shopPanel->Find("Card/ShopVideo") : nullptr);
        ShowRewardedVideoFor(hub, REWARD_VIDEO_COINS);
    } else {
        // This branch gets its button sound from OpenNoVideoPanel; the branch that shows a video
        // plays none.
        OpenNoVideoPanel();
    }
}

void BaseControllerCore::RateApp() {
    PlayButtonSound();
    if (hub.gameEngine)
        hub.gameEngine->Rate();
}

void BaseControllerCore::LoadScene(const std::string& scene) {
    if (sceneChangeStarted_)
        return;
    Fading* fading = GetNode().GetComponent<Fading>();
    if (fading && fading->IsActiveAndEnabled() && !PlayerSwitches::ReduceMotion(hub)) {
        // Raised before the routine starts, so a request during the wait returns at the top.
        // Nothing lowers it again: a controller makes one faded change at most.
        sceneChangeStarted_ = true;
        StartRoutine(LoadSceneWithWaiting(scene));
    } else {
        GetEngine().LoadScene(scene);
    }
}

// The scene name is taken by value because the routine goes on after LoadScene has returned, when
// a reference to the caller's string might no longer be valid.
Routine BaseControllerCore::LoadSceneWithWaiting(std::string scene) {
    // Used only when the node has no Fading, a case LoadScene does not send here; otherwise
    // BeginFade supplies the time to wait.
    float wait = 0.3f;
    if (Fading* fading = GetNode().GetComponent<Fading>())
        wait = fading->BeginFade(1);
    co_await WaitSeconds(wait);
    GetEngine().LoadScene(scene);
}

void BaseControllerCore::ChooseLanguage(int number) {
    PlayButtonSound();
    hub.isInit = false;
    // A number outside the table, or a platform without preferences, stores nothing, but the main
    // scene is still loaded below.
    if (number >= 0 && number < static_cast<int>(Language::BY_NUMBER.size()) && hub.platform.preferences) {
        // The code and the number are written together so that both name the same language: for 2,
        // "de" and 2.
        hub.platform.preferences->SetString(Game::LANG_KEY,
                                              std::string(Language::BY_NUMBER[static_cast<size_t>(number)]));
        hub.platform.preferences->SetInt(Game::LANG_NUMBER_KEY, number);
    }
    Log::Info("Language chosen: " + std::to_string(number));
    // Goes straight to the engine, past the fade in LoadScene and its guard against a second
    // change.
    GetEngine().LoadScene(MAIN_SCENE);
}

void BaseControllerCore::ChooseLanguageRadioButton(const std::string& code) {
    const int number = Language::NumberOf(code);
    if (number >= 0)
        ChooseLanguageRadioButton(number);
}

void BaseControllerCore::ChooseLanguageRadioButton(int number) {
    BaseView& v = View();
    RadioButtonController* group = v.languageRadioButtonController;
    if (!group || number < 0 || number >= static_cast<int>(v.languageButtons.size()))
        return;
    ButtonAnimation* look = v.languageButtons[static_cast<size_t>(number)];
    if (!look)
        return;
    // Only one language looks chosen: a button marked before is let go.
    if (group->selectedButton && group->selectedButton != look->GetNode().GetComponent<Button>())
        if (auto* before = group->selectedButton->GetNode().GetComponent<ButtonAnimation>())
            before->deselectButton();
    look->selectButton();
    // The next call finds the button to let go through this field, so it has to follow each
    // selection. Choosing the same button again lets nothing go.
    group->selectedButton = look->GetNode().GetComponent<Button>();
}

float BaseControllerCore::TopBarBottom() {
    Node* bar = View().topPanel;
    if (!bar)
        return 0;
    GetEngine().ApplyLayout();   // the row's place below a cut-out is worked out by the layout
    const Rect own = bar->CanvasRect();
    // Canvas y grows downwards here, so the lowest edge is the largest y + h. A bar from 0 to 148
    // with a child at y 60 and 128 high gives 188. Only direct children are measured, not what
    // hangs below them.
    float bottom = own.y + own.h;
    for (size_t k = 0; k < bar->ChildCount(); ++k) {
        const Rect part = bar->Child(k)->CanvasRect();
        bottom = std::max(bottom, part.y + part.h);
    }
    return bottom;
}

void BaseControllerCore::QuitGame() {
    Log::Info("Quit");
    GetEngine().Quit();
}

bool BaseControllerCore::OpenPrivacyPolicy() {
    const std::string& address = hub.platform.settings.privacyPolicyUrl;
    if (address.empty()) {
        Log::Info("No privacy-policy page is set");
        return false;
    }
    Log::Info("Open privacy policy");
    // The result tells whether an address is set: it is true even on a platform without openUrl,
    // where no page opens.
    if (hub.platform.openUrl)
        hub.platform.openUrl(address);
    return true;
}
