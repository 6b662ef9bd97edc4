// The initialisation routine of the start-up object: it runs across frames on
// the first start of the main scene and again after every change of language.
#include <string>

#include "core/DailyGiftEngine.h"
#include "core/Game.h"
#include "core/Language.h"
#include "engine/AudioSource.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/services/Preferences.h"
#include "engine/services/Services.h"

namespace {

const Clock& TheClock() {
    static const SystemClock systemClock;
    return Game::platform.clock ? *Game::platform.clock : systemClock;
}

// Makes a service of a layer above; a failure is logged and start-up goes on
// without it rather than stopping on the loading screen.
template <typename Make>
auto MakeService(const char* what, Make make) -> decltype(make()) {
    try {
        return make();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " could not be created: " + e.what());
        return {};
    }
}

}  // namespace

std::filesystem::path Game::DefaultContentFolder(const std::filesystem::path& streamingAssets) {
    std::error_code ec;
    if (std::filesystem::is_directory(streamingAssets / "content", ec))
        return streamingAssets / "content";
#ifdef CROSSWORD_CONTENT_DIR
    return CROSSWORD_CONTENT_DIR;
#else
    return streamingAssets / "content";
#endif
}

void Game::InstallPlatform(Services& services, const Clock& clock, const std::filesystem::path& settingsFile) {
    platform.preferences = services.preferences.get();
    platform.clock = &clock;
    platform.streamingAssetsPath = services.folders.StreamingAssetsPath();
    platform.persistentDataPath = services.folders.PersistentDataPath();
    platform.contentPath = DefaultContentFolder(platform.streamingAssetsPath).string();
    platform.settings =
        Settings::Load(settingsFile.empty() ? Settings::DefaultPath(platform.persistentDataPath) : settingsFile);
    Log::Info(platform.settings.Summary());
}

bool Game::ChangeLanguage(Engine& engine, std::string_view code) {
    const int number = Language::NumberOf(code);
    if (number < 0 || !platform.preferences)
        return false;
    isInit = false;
    platform.preferences->SetString(LANG_KEY, code);
    platform.preferences->SetInt(LANG_NUMBER_KEY, number);
    engine.LoadScene("MAIN");
    return true;
}

bool Game::InitLocalization() {
    localizations = localizationsData;
    UnloadLevelAssets();
    userData.reset();
    IPreferences* preferences = platform.preferences;
    lang = preferences ? preferences->GetString(LANG_KEY, "") : "";
    if (lang.empty())
        return false;
    const int number = Language::NumberOf(lang);
    if (number < 0) {
        // A code the game never writes would name a save file and level assets
        // that do not exist; the language is asked for again instead.
        Log::Error("Stored language \"" + lang + "\" is not one of the game's languages; asking again");
        lang.clear();
        return false;
    }
    USER_DATA_FILE_NAME = "/userData_" + lang + ".dict";
    int langNumber = preferences->GetInt(LANG_NUMBER_KEY, 0);
    if (langNumber != number) {
        // The two are written together; the code decides which texts belong to it.
        Log::Error("Stored language number " + std::to_string(langNumber) + " does not belong to \"" + lang +
                   "\"; using " + std::to_string(number));
        langNumber = number;
    }
    if (hooks.loadLocalizedText)
        hooks.loadLocalizedText(langNumber);
    return true;
}

Routine Game::InitRoutine() {
    co_await NextFrame();
    Engine& engine = GetEngine();

    if (!audioSource) {
        Node* node = engine.CreateNode("AudioSource");
        audioSource = node->AddComponent<AudioSource>();
        engine.KeepAcrossLoads(node);
        Log::Info("Audio source inited");
    }

    const bool ok = InitLocalization();
    const bool accepted =
        ok && platform.preferences && !platform.preferences->GetString(AGREEMENT_KEY, "").empty();

    androidGameId = gameData.androidGameId.empty() ? platform.settings.applicationId : gameData.androidGameId;
    data = std::make_shared<GameData>(gameData);
    data->androidGameId = androidGameId;

    if (!ok) {
        Log::Info("Start-up waits for the language choice");
        co_return;
    }
    if (!accepted) {
        Log::Info("Start-up waits for the agreement");
        co_return;
    }

    remoteContent = hooks.makeRemoteContent ? MakeService("Remote content", hooks.makeRemoteContent) : nullptr;

    LoadUserData();
    localizations = localizationsData;
    Log::Info("User data loaded");

    if (!adEngine) {
        if (hooks.makeAdEngine)
            adEngine = MakeService("Advertising", [&] { return hooks.makeAdEngine(engine); });
        if (platform.videoAdConsent)
            platform.videoAdConsent->SetHasUserConsent(true);
        Log::Info("Advertising inited");
    }

    if (gameData.dailyRewardEnabled && platform.preferences) {
        auto gift = std::make_shared<DailyGiftEngine>(*platform.preferences, TheClock(),
                                                      [](int32_t amount) { Game::AddMoney(amount); });
        gift->regards = gameData.dailyRewards;
        gift->InitDailyRegard();
        dailyGiftEngine = gift;
        Log::Info("Daily reward inited");
    } else {
        dailyGiftEngine.reset();
    }

    if (platform.analyticsSdk)
        platform.analyticsSdk->CheckAndFixDependencies([](int status) {
            if (status != 0)
                Log::Error("Analytics dependencies are not available: status " + std::to_string(status));
        });

    if (auto social = platform.socialSdk) {
        if (social->IsInitialized()) {
            social->ActivateApp();
        } else {
            Engine* enginePtr = &engine;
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

    if (!analytics && hooks.makeAnalytics)
        analytics = MakeService("Analytics", hooks.makeAnalytics);

    isInit = true;
    engine.LoadScene(MAIN_SCENE);
}
