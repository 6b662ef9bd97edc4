#pragma once
// `Game`: the start-up behaviour of the main scene and, through its static
// slots, the process-wide service hub. Everything that must outlive a scene
// lives here; screens reach the shared services through these slots. On the
// first start of the main scene, and again after every change of language, it
// runs the initialisation routine across frames (GameStartup.cpp).
//
// Core sits below the rules, the localisation, the adverts and the remote
// content, so the slots of those services hold forward-declared classes and
// the layers above install what core needs from them in `Game::hooks`
// (see docs/core.md). The device services (preferences, folders, clock,
// settings, outside SDKs) are installed by the app in `Game::platform`.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/OutsideSdks.h"
#include "core/Settings.h"
#include "core/UserData.h"
#include "core/Wallet.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class AdEngine;
class Analytics;
class AudioSource;
class Clock;
class DailyGiftEngine;
class Engine;
class GameEngine;
class IPreferences;
class Node;
class RemoteContent;
struct Localization;
struct Services;

// The device services of a run, installed by the app (or a test) before the
// main scene starts.
struct GamePlatform {
    IPreferences* preferences = nullptr;
    const Clock* clock = nullptr;
    std::string streamingAssetsPath;   // no trailing slash
    std::string persistentDataPath;    // no trailing slash
    std::string contentPath;           // interface texts and game data (content/)
    Settings settings;
    std::shared_ptr<IAnalyticsSdk> analyticsSdk = std::make_shared<LocalAnalyticsSdk>();
    std::shared_ptr<ISocialSdk> socialSdk = std::make_shared<LocalSocialSdk>();
    std::shared_ptr<IVideoAdConsent> videoAdConsent = std::make_shared<LocalVideoAdConsent>();
    // Opens an address in the browser or the application market; unset: only logged.
    std::function<void(const std::string& address)> openUrl;
};

// What core needs from the layers above it. Each layer installs its part; an
// empty hook means that layer is not in this build (tests of core alone).
struct GameHooks {
    // Makes `Game::localizations[langNumber]` the manager's current texts.
    std::function<void(int langNumber)> loadLocalizedText;
    // A new remote content client; its construction starts the listing.
    std::function<std::shared_ptr<RemoteContent>()> makeRemoteContent;
    // Whether `Game::remoteContent` reports the set (decimal) as downloaded.
    std::function<bool(const std::string& complect)> isComplectDownloaded;
    // A new scene object kept across loads that carries an AdEngine.
    std::function<AdEngine*(Engine&)> makeAdEngine;
    std::function<std::shared_ptr<Analytics>()> makeAnalytics;
};

class Game : public Behaviour {
public:
    // ---- static slots ----
    static std::shared_ptr<GameEngine> gameEngine;
    static std::shared_ptr<GameState> gameState;
    static std::shared_ptr<UserData> userData;
    static std::shared_ptr<DailyGiftEngine> dailyGiftEngine;
    static AdEngine* adEngine;                  // owned by its scene object, kept across loads
    static std::shared_ptr<GameData> data;
    static std::shared_ptr<Analytics> analytics;
    static std::vector<std::shared_ptr<Localization>> localizations;
    static std::shared_ptr<RemoteContent> remoteContent;
    static std::string lang;
    static bool isInit;
    static std::string USER_DATA_FILE_NAME;
    static AudioSource* audioSource;            // owned by its scene object, kept across loads
    static std::string androidGameId;

    // The only code that changes the player's coins (core/Wallet.h).
    static Wallet wallet;

    static GamePlatform platform;
    static GameHooks hooks;

    static constexpr const char* CONTENT_PATH = "assets/content/";
    static constexpr const char* JPG = ".jpg";
    static constexpr const char* MAIN_SCENE = "Main";
    static constexpr const char* LANG_KEY = "lang";
    static constexpr const char* LANG_NUMBER_KEY = "langNumber";
    static constexpr const char* AGREEMENT_KEY = "agreementAccepted";

    // ---- fields of the start-up object, set by the scene ----
    Node* main = nullptr;
    Node* loading = nullptr;
    std::vector<std::shared_ptr<Localization>> localizationsData;
    GameData gameData;

    void Start() override;

    // ---- operations other parts call ----
    // Writes `userData` to the save file of the current language. A failed write
    // is logged and leaves the old file; nothing is thrown into the game.
    static void SaveUserData();
    // Reads or creates the progress record of the current language and repairs
    // it; afterwards `userData` is set and the saved set is current again.
    static void LoadUserData();
    // Both return whether that set and level are now current (false: the set's
    // archive or the level could not be loaded, and a playable level stays current).
    static bool InitLevel(int32_t complect, int32_t level);
    static bool InitComplect(int32_t complect);
    // Records a set just downloaded (its number in decimal).
    static void UpdateLevel(const std::string& complect);
    // The language choice of the screens: stores the code and its number, clears
    // `isInit` and loads the main scene at once, whose start-up routine then
    // loads that language's record and texts. False (nothing changes) for a
    // code that is none of the five.
    static bool ChangeLanguage(Engine& engine, std::string_view code);
    // Credits coins through the wallet (saved at once).
    static void AddMoney(int32_t amount);

    // The save file of the current language.
    static std::filesystem::path UserDataPath();
    // Unloads the current set's archive, if any; what was taken from it stays.
    static void UnloadLevelAssets();

    // Tests: every slot back to its state at first use of the class (the
    // platform and the hooks are kept).
    static void ResetForTests();

    // The app's wiring: the run's services, clock and settings into `platform`.
    // The settings come from `settingsFile`, or settings.json in the data folder
    // when it is empty; the content folder is the streaming-assets folder's
    // content/ when there is one, else the source tree's.
    static void InstallPlatform(Services& services, const Clock& clock, const std::filesystem::path& settingsFile);
    static std::filesystem::path DefaultContentFolder(const std::filesystem::path& streamingAssets);

    // Steps of the initialisation routine (GameStartup.cpp).
    Routine InitRoutine();
    bool InitLocalization();
};
