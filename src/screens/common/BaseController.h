#pragma once
// The common screen controller. Every screen is a scene with one controller
// and one view; the controllers share this base, which gives each of them the
// top bar, the coin and score labels, the back key, the shop, settings and
// no-video panels, sounds and the sound switch, the language choice, a
// rewarded video for coins, rating the game, and scene changes behind a fade.
//
// BaseControllerCore holds the behaviour and works on the view through
// View(); BaseController<T> only adds the screen's own view record.

#include <string>

#include "core/Wallet.h"
#include "rules/Economy.h"
#include "engine/Backend.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "screens/common/BaseView.h"

class GameHub;

class BaseControllerCore : public Behaviour {
public:
    // The services of the run, which the scene builder hands on.
    explicit BaseControllerCore(GameHub& hub) : hub(hub) {}

    GameHub& hub;

    static constexpr const char* LEVELS_SCENE = "LEVELS";
    static constexpr const char* MAIN_SCENE = "MAIN";
    static constexpr const char* GAME_SCENE = "GAME";
    static constexpr int REWARD_VIDEO_COINS = Economy::REWARD_VIDEO_COINS;

    virtual BaseView& View() = 0;

    // The screen's own back action.
    virtual void Back() = 0;
    // Closes the panel on top when one is open (true), so that the back key
    // closes an open panel first and leaves the screen only once none is.
    // Screens with panels of their own add theirs.
    virtual bool CloseTopPanel();
    // Plays the button sound, then asks for a rating (the puzzle screen adds to it).
    virtual void RateApp();

    // The common start and per-frame steps; the screens call them from theirs.
    void OnStart();
    void OnUpdate();

    void OpenShop();
    void CloseShop();
    void OpenSettings();
    void CloseSettings();
    void OpenNoVideoPanel();
    void CloseNoVideoPanel();

    // The top bar's coins count to the record's balance with the coins sound;
    // when they went up, a coin flies there from the control CoinsComeFrom
    // named last.
    void ShowCoins();
    // The next coins earned fly to the top bar from this node (nullptr: none fly).
    void CoinsComeFrom(Node* source) { coinSource_ = source; }
    // The top bar's stars count to the record's count.
    void ShowStars();

    void PlayButtonSound();
    // Nothing plays before the progress record exists or while sound is off.
    void PlaySound(ClipHandle clip);
    // The sound switch: flips the setting and saves it.
    void AvoidAudio();
    // The reduce-motion and music switches: each stores what its switch now shows.
    void SetReduceMotion(bool on);
    void SetMusic(bool on);
    // A video for 30 coins, or the no-video panel when none is ready.
    void ShowRewardedVideo();

    // Changes scene behind the fade when this node's Fading is active and
    // enabled and motion is not reduced, at once otherwise. While a faded
    // change is on its way, further requests are ignored (a second tap cannot
    // start a second change).
    void LoadScene(const std::string& scene);
    Routine LoadSceneWithWaiting(std::string scene);

    // Stores the language (0 "en", 1 "ru", 2 "de", 3 "ua", 4 "es") and reloads
    // the main scene at once, so the whole game restarts in it.
    void ChooseLanguage(int number);
    // Marks a language button as selected; unknown codes and numbers do nothing.
    void ChooseLanguageRadioButton(const std::string& code);
    void ChooseLanguageRadioButton(int number);

    // The canvas y of the lowest edge of the top bar and of its controls (the
    // row of controls hangs below the bar on a deep cut-out); 0 without a bar.
    float TopBarBottom();

    // The back action of the main and loading screens.
    void QuitGame();

    // The address of the privacy-policy page (a setting); opened in the browser.
    // False when none is set (nothing is opened).
    bool OpenPrivacyPolicy();

private:
    bool sceneChangeStarted_ = false;
    Wallet::Subscription coins_;   // the top bar's coins
    Node* coinSource_ = nullptr;
};

template <typename T>
class BaseController : public BaseControllerCore {
public:
    using BaseControllerCore::BaseControllerCore;
    T view;
    BaseView& View() override { return view; }
};
