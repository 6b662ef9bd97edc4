// The initialisation routine of the start-up object: it runs across frames on
// the first start of the main scene and again after every change of language.
#include <string>

#include "core/DailyGiftEngine.h"
#include "core/Game.h"
#include "core/GameHub.h"
#include "core/Language.h"
#include "engine/AudioSource.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"

namespace {

// The fallback clock is a function static, so the returned reference stays valid for the daily
// gift engine that receives it.
const Clock& TheClock(const GamePlatform& platform) {
    static const SystemClock systemClock;
    return platform.clock ? *platform.clock : systemClock;
}

// Makes a service of a layer above; a failure is logged and start-up goes on
// without it rather than stopping on the loading screen.
template <typename Make>
auto MakeService(const char* what, Make make) -> decltype(make()) {
    // The empty result is a null pointer for the services made here, and callers must accept that.
    // Only exceptions derived from std::exception are caught.
    try {
        return make();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " could not be created: " + e.what());
        return {};
    }
}

}  // namespace

bool Game::InitLocalization() {
    GameHub& h = *hub;
    h.localizations = localizationsData;
    h.UnloadLevelAssets();
    // The previous language's record is dropped before the new language is known. On a false
    // return the old file name may remain, but SaveUserData writes nothing while `userData` is
    // empty.
    h.userData.reset();
    IPreferences* preferences = h.platform.preferences;
    h.lang = preferences ? preferences->GetString(LANG_KEY, "") : "";
    if (h.lang.empty())
        return false;
    const int number = Language::NumberOf(h.lang);
    if (number < 0) {
        // A code the game never writes would name a save file and level assets
        // that do not exist; the language is asked for again instead.
        Log::Error("Stored language \"" + h.lang + "\" is not one of the game's languages; asking again");
        h.lang.clear();
        return false;
    }
    h.userDataFileName = "/userData_" + h.lang + ".dict";
    // `preferences` cannot be null here, since without it the language would be empty and the
    // method would have returned above.
    int langNumber = preferences->GetInt(LANG_NUMBER_KEY, 0);
    // If the code's number is 2 and the key is missing, the default 0 differs and 2 is used. Only
    // the local value is corrected, not the stored one.
    if (langNumber != number) {
        // The two are written together; the code decides which texts belong to it.
        Log::Error("Stored language number " + std::to_string(langNumber) + " does not belong to \"" + h.lang +
                   "\"; using " + std::to_string(number));
        langNumber = number;
    }
    if (h.hooks.loadLocalizedText)
        h.hooks.loadLocalizedText(langNumber);
    return true;
}

Routine Game::InitRoutine() {
    co_await NextFrame();
    GameHub& h = *hub;
    Engine& engine = GetEngine();

    // Start-up runs again after a language change, so the audio source is made only once. Its node
    // is kept across loads, which keeps the hub's plain pointer valid.
    if (!h.audioSource) {
        Node* node = engine.CreateNode("AudioSource");
        h.audioSource = node->AddComponent<AudioSource>();
        engine.KeepAcrossLoads(node);
        Log::Info("Audio source inited");
    }

    const bool ok = InitLocalization();
    // An agreement stored as empty text counts as not given.
    const bool accepted =
        ok && h.platform.preferences && !h.platform.preferences->GetString(AGREEMENT_KEY, "").empty();

    // The identifier from the game data wins over the one from the settings. The result goes into
    // the hub's own copy, and `gameData` stays as it was read.
    h.androidGameId = gameData.androidGameId.empty() ? h.platform.settings.applicationId : gameData.androidGameId;
    h.data = std::make_shared<GameData>(gameData);
    h.data->androidGameId = h.androidGameId;

    // Both early exits come after `data` and `androidGameId` are set, but before a record is
    // loaded or `isInit` becomes true.
    if (!ok) {
        Log::Info("Start-up waits for the language choice");
        co_return;
    }
    if (!accepted) {
        Log::Info("Start-up waits for the agreement");
        co_return;
    }

    // Made anew on each completed start-up, unlike the advert engine and the analytics, which are
    // kept once they exist.
    h.remoteContent = h.hooks.makeRemoteContent ? MakeService("Remote content", h.hooks.makeRemoteContent) : nullptr;

    // Relies on InitLocalization having set the language's file name; with the name used before a
    // language is chosen, it would return without a record.
    h.LoadUserData();
    h.localizations = localizationsData;
    Log::Info("User data loaded");

    // If creation fails the pointer stays null, so the next start-up tries again. Consent is
    // passed on only here, past the agreement check above.
    if (!h.adEngine) {
        if (h.hooks.makeAdEngine)
            h.adEngine = MakeService("Advertising", [&] { return h.hooks.makeAdEngine(engine); });
        if (h.platform.videoAdConsent)
            h.platform.videoAdConsent->SetHasUserConsent(true);
        Log::Info("Advertising inited");
    }

    if (gameData.dailyRewardEnabled && h.platform.preferences) {
        // The callback captures the hub pointer itself and not this Game object, so paying out a
        // gift does not depend on the object that ran start-up. The gift table is filled in before
        // InitDailyRegard runs.
        auto gift = std::make_shared<DailyGiftEngine>(*h.platform.preferences, TheClock(h.platform),
                                                      [hub = hub](int32_t amount) { hub->AddMoney(amount); });
        gift->regards = gameData.dailyRewards;
        gift->InitDailyRegard();
        h.dailyGiftEngine = gift;
        Log::Info("Daily reward inited");
    } else {
        // Removes a gift engine left by an earlier start-up when gifts are off or there are no
        // preferences.
        h.dailyGiftEngine.reset();
    }

    if (h.platform.analyticsSdk)
        h.platform.analyticsSdk->CheckAndFixDependencies([](int status) {
            if (status != 0)
                Log::Error("Analytics dependencies are not available: status " + std::to_string(status));
        });

    if (auto social = h.platform.socialSdk) {
        if (social->IsInitialized()) {
            social->ActivateApp();
        } else {
            Engine* enginePtr = &engine;
            // A weak pointer keeps the callback from holding the SDK alive, which would be a cycle
            // if the SDK stores it. The engine is captured as a plain pointer and must outlive the
            // callbacks. The second one stops game time at scale 0 while the game is hidden and
            // restores 1 afterwards.
            std::weak_ptr<ISocialSdk> weak = social;
            social->Init(
                [weak] {
                    auto sdk = weak.lock();
                    if (sdk && sdk->IsInitialized())
                        sdk->ActivateApp();
                    else
                        Log::Error("Social SDK failed to initialise");
                },
                [enginePtr](bool isGameShown) { enginePtr->SetTimeScale(isGameShown ? 1.0f : 0.0f); });
        }
    }

    if (!h.analytics && h.hooks.makeAnalytics)
        h.analytics = MakeService("Analytics", h.hooks.makeAnalytics);

    // Set before the load, so the main scene comes up with `isInit` true; ChangeLanguage clears it
    // again.
    h.isInit = true;
    engine.LoadScene(MAIN_SCENE);
}
