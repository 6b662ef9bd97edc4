#pragma once
// `GameHub`: the services one run of the game shares across its scenes, held
// in one object. The app makes one and hands it to the scenes it builds; each
// scene's controllers keep a reference to it. A test makes its own, so nothing
// one test leaves behind reaches the next.
//
// Core sits below the rules, the localisation, the adverts and the remote
// content, so the slots of those services hold forward-declared classes and
// the layers above install what core needs from them in `hooks` (see
// docs/core.md). The device services (preferences, folders, clock, settings,
// outside SDKs) are installed by the app in `platform`.
//
// Only the main thread touches the hub. An outside callback (an advert paid
// out, a finished download) only sets a flag that a per-frame step acts on.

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

class AdEngine;
class Analytics;
class AudioSource;
class Clock;
class DailyGiftEngine;
class Engine;
class GameEngine;
class IPreferences;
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
    // Makes `localizations[langNumber]` the manager's current texts.
    std::function<void(int langNumber)> loadLocalizedText;
    // A new remote content client; its construction starts the listing.
    std::function<std::shared_ptr<RemoteContent>()> makeRemoteContent;
    // Whether the remote content client reports the set (decimal) as downloaded.
    std::function<bool(const std::string& complect)> isComplectDownloaded;
    // A new scene object kept across loads that carries an AdEngine.
    std::function<AdEngine*(Engine&)> makeAdEngine;
    std::function<std::shared_ptr<Analytics>()> makeAnalytics;
};

class GameHub {
public:
    GameHub();
    ~GameHub();
    GameHub(const GameHub&) = delete;
    GameHub& operator=(const GameHub&) = delete;

    // ---- the services ----
    std::shared_ptr<GameEngine> gameEngine;
    std::shared_ptr<GameState> gameState = std::make_shared<GameState>();
    std::shared_ptr<UserData> userData;
    std::shared_ptr<DailyGiftEngine> dailyGiftEngine;
    AdEngine* adEngine = nullptr;               // owned by its scene object, kept across loads
    std::shared_ptr<GameData> data;
    std::shared_ptr<Analytics> analytics;
    std::vector<std::shared_ptr<Localization>> localizations;
    std::shared_ptr<RemoteContent> remoteContent;
    AudioSource* audioSource = nullptr;         // owned by its scene object, kept across loads
    // The only code that changes the player's coins (core/Wallet.h).
    Wallet wallet{*this};

    // ---- the run's state ----
    std::string lang;
    bool isInit = false;
    // The save file's name in the data folder ("/userData_en.dict" once a
    // language is chosen).
    std::string userDataFileName = NO_LANGUAGE_FILE_NAME;
    std::string androidGameId;

    GamePlatform platform;
    GameHooks hooks;

    static constexpr const char* NO_LANGUAGE_FILE_NAME = "/userData.dict";

    // ---- operations ----
    // Writes `userData` to the save file of the current language. A failed write
    // is logged and leaves the old file; nothing is thrown into the game.
    void SaveUserData();
    // Reads or creates the progress record of the current language and repairs
    // it; afterwards `userData` is set and the saved set is current again.
    void LoadUserData();
    // Both return whether that set and level are now current (false: the set's
    // archive or the level could not be loaded, and a playable level stays current).
    bool InitLevel(int32_t complect, int32_t level);
    bool InitComplect(int32_t complect);
    // Records a set just downloaded (its number in decimal).
    void UpdateLevel(const std::string& complect);
    // The language choice of the screens: stores the code and its number, clears
    // `isInit` and loads the main scene at once, whose start-up routine then
    // loads that language's record and texts. False (nothing changes) for a
    // code that is none of the five.
    bool ChangeLanguage(Engine& engine, std::string_view code);
    // Credits coins through the wallet (saved at once).
    void AddMoney(int32_t amount);

    // The save file of the current language.
    std::filesystem::path UserDataPath() const;
    // Unloads the current set's archive, if any; what was taken from it stays.
    void UnloadLevelAssets();

    // The app's wiring: the run's services, clock and settings into `platform`.
    // The settings come from `settingsFile`, or settings.json in the data folder
    // when it is empty; the content folder is the streaming-assets folder's
    // content/ when there is one, else the source tree's.
    void InstallPlatform(Services& services, const Clock& clock, const std::filesystem::path& settingsFile);
    static std::filesystem::path DefaultContentFolder(const std::filesystem::path& streamingAssets);

    // The hub made last and still alive (when that one goes, the one made
    // before it again), or nullptr. Only the player's switches
    // (core/PlayerSwitches.h), which widgets read without a hub of their own,
    // look it up.
    static GameHub* Running();

private:
    GameHub* before_;
};
