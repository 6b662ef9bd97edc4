#include "app/App.h"
#include "app/Autoplay.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "screens/main/MainScene.h"
#include "screens/levels/LevelsScene.h"
#include "screens/game/GameScene.h"
#include "screens/common/SaveNotice.h"
#include "remote/RemoteContentHooks.h"
#include "ads/AdsStartup.h"
#include "core/GameHub.h"
#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ScriptRunner.h"
#include "engine/WindowFit.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/services/LocalFile.h"
#include "engine/services/OutsideJson.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "rules/GameEngine.h"
#include "ui/GameName.h"
#include "ui/LocalizationStartup.h"

#ifdef __EMSCRIPTEN__
#include "app/web/WebRun.h"
#include "engine/web/WebBackend.h"
#define CROSSWORD_HAVE_WEB_BACKEND 1
#else
#include "engine/sdl/SdlBackend.h"
#define CROSSWORD_HAVE_SDL_BACKEND 1
#endif

namespace {

struct StartError : std::runtime_error {
    StartError(const std::string& what, int code) : std::runtime_error(what), code(code) {}
    int code;
};

std::string ReadFile(const std::filesystem::path& path, const char* what) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw StartError(std::string("cannot read the ") + what + " " + path.string(), 2);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json ReadSettings(const std::filesystem::path& path) {
    if (path.empty())
        return nlohmann::json::object();
    // Only a regular file of a settings file's size: /dev/zero or a pipe given
    // here must not fill the memory or wait for ever.
    const LocalFileRead file = ReadLocalFile(path, Settings::MAX_FILE_BYTES);
    if (!file.Ok())
        throw StartError("cannot read the settings file " + path.string() + " (" + file.problem + ")", 2);
    if (const auto problem = OutsideJsonProblem(file.bytes, Settings::MAX_FILE_BYTES))
        throw StartError("the settings file " + path.string() + " is " + *problem, 2);
    nlohmann::json j = nlohmann::json::parse(file.bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        throw StartError("the settings file " + path.string() + " is not a JSON object", 2);
    return j;
}

// A path setting; relative paths count from the settings file's folder.
std::filesystem::path SettingPath(const nlohmann::json& settings, const char* key,
                                  const std::filesystem::path& settingsFile) {
    auto it = settings.find(key);
    if (it == settings.end())
        return {};
    if (!it->is_string() || it->get<std::string>().empty())
        throw StartError("the setting \"" + std::string(key) + "\" in " + settingsFile.string() +
                             " must be a non-empty text", 2);
    std::filesystem::path p = it->get<std::string>();
    return p.is_absolute() ? p : settingsFile.parent_path() / p;
}

// A desktop window opens at the size it had when the game last ended, kept
// in the data folder; a missing or damaged file means none.
constexpr const char* WINDOW_SIZE_FILE = "window-size.txt";

std::optional<Vec2> RememberedWindowSize(const std::filesystem::path& folder) {
    std::ifstream in(folder / WINDOW_SIZE_FILE);
    std::string text;
    if (!in || !std::getline(in, text))
        return std::nullopt;
    std::optional<Vec2> size = ParseWindowSize(text);
    if (!size)
        Log::Error("The remembered window size is unreadable; the window opens at the display's size");
    return size;
}

#if defined(CROSSWORD_HAVE_SDL_BACKEND)
void RememberWindowSize(const std::filesystem::path& folder, Vec2 points) {
    if (!ParseWindowSize(WindowSizeText(points)))
        return;   // minimised or not measured: keep what was remembered
    try {
        WriteFileAtomically(folder / WINDOW_SIZE_FILE, WindowSizeText(points) + "\n");
    } catch (const std::exception& e) {
        Log::Error(std::string("The window size was not remembered: ") + e.what());
    }
}
#endif

// "webTimeouts": {"totalSeconds": N, "lowSpeedBytesPerSecond": N, "lowSpeedSeconds": N},
// each optional and a whole number above 0: the limits of every listing and download.
void ReadWebTimeouts(const nlohmann::json& settings, WebRequestOptions& web, const std::filesystem::path& settingsFile) {
    auto it = settings.find("webTimeouts");
    if (it == settings.end())
        return;
    auto bad = [&](const std::string& what) {
        return StartError("the setting \"webTimeouts\"" + what + " in " + settingsFile.string() +
                              " must be a whole number above 0",
                          2);
    };
    if (!it->is_object())
        throw StartError("the setting \"webTimeouts\" in " + settingsFile.string() + " must be an object", 2);
    const std::pair<const char*, long*> fields[] = {{"totalSeconds", &web.totalTimeoutSeconds},
                                                    {"lowSpeedBytesPerSecond", &web.lowSpeedBytesPerSecond},
                                                    {"lowSpeedSeconds", &web.lowSpeedSeconds}};
    for (const auto& [key, field] : fields) {
        auto value = it->find(key);
        if (value == it->end())
            continue;
        if (!value->is_number_integer() || value->get<int64_t>() <= 0 || value->get<int64_t>() > 86400 * 365)
            throw bad(std::string(".") + key);
        *field = static_cast<long>(value->get<int64_t>());
    }
}

// Without --settings the game reads settings.json in the data folder, which may
// name the CA file and a local bucket too. Unlike --settings, a bad value there
// does not stop the game: it is logged and left out.
void ReadDataFolderWebSettings(Services& services, ServicesConfig& config) {
    const std::filesystem::path path = Settings::DefaultPath(services.folders.PersistentDataPath());
    const LocalFileRead file = ReadLocalFile(path, Settings::MAX_FILE_BYTES);
    if (!file.Ok() || OutsideJsonProblem(file.bytes, Settings::MAX_FILE_BYTES))
        return;  // Settings::Load says what is wrong with the file
    const nlohmann::json settings = nlohmann::json::parse(file.bytes, nullptr, false);
    if (!settings.is_object() ||
        (!settings.contains("caFile") && !settings.contains("localBucket") && !settings.contains("webTimeouts")))
        return;
    try {
        config.web.caFile = SettingPath(settings, "caFile", path).string();
        config.localBucket = SettingPath(settings, "localBucket", path);
        ReadWebTimeouts(settings, config.web, path);
    } catch (const StartError& e) {
        Log::Error(std::string("Settings: ") + e.what() + "; caFile, localBucket and webTimeouts are not used");
        return;
    }
    services.web = Services::MakeWeb(config);
}

std::unique_ptr<Backend> MakeBackend(const AppOptions& o, std::optional<Vec2> remembered) {
    BackendOptions b;
    b.windowWidth = o.windowWidth;
    b.windowHeight = o.windowHeight;
    b.offscreen = o.offscreen;
    // A window on a desktop: the remembered size, or the largest phone-shaped
    // one that fits the display.
    if (!o.windowGiven && !o.headless && !o.offscreen) {
        b.fitToDisplay = true;
        b.windowWidth = remembered ? static_cast<int>(remembered->x) : 0;
        b.windowHeight = remembered ? static_cast<int>(remembered->y) : 0;
    }
    b.safeAreaInsets = o.safeArea;
    b.fontRegular = (o.assetsDir / "fonts" / "NotoSans-Regular.ttf").string();
    b.fontBold = (o.assetsDir / "fonts" / "NotoSans-Bold.ttf").string();
    b.title = GAME_NAME;
    if (o.headless)
        return std::make_unique<HeadlessBackend>(b);
#if defined(CROSSWORD_HAVE_WEB_BACKEND)
    try {
        return std::make_unique<WebBackend>(b);
    } catch (const std::exception& e) {
        throw StartError(std::string("cannot start the page's canvas: ") + e.what(), 1);
    }
#elif defined(CROSSWORD_HAVE_SDL_BACKEND)
    try {
        return std::make_unique<SdlBackend>(b);
    } catch (const std::exception& e) {
        throw StartError(std::string("cannot start the window: ") + e.what(), 1);
    }
#else
    throw StartError("this build has no window backend; use --headless", 1);
#endif
}

}  // namespace

int RunApp(const AppOptions& o) {
    try {
        nlohmann::json settings = ReadSettings(o.settingsFile);
        std::optional<Script> script;
        if (!o.scriptFile.empty())
            script = ReadScript(ReadFile(o.scriptFile, "script"));

        ServicesConfig config;
        config.assetsDir = o.assetsDir;
        config.dataDir = o.dataDir;
        config.web.caFile = SettingPath(settings, "caFile", o.settingsFile).string();
        config.localBucket = SettingPath(settings, "localBucket", o.settingsFile);
        ReadWebTimeouts(settings, config.web, o.settingsFile);
        Services services = [&] {
            try {
                return Services::Open(config);
            } catch (const std::exception& e) {
                throw StartError(std::string("cannot open the data folder: ") + e.what(), 1);
            }
        }();
#ifndef __EMSCRIPTEN__
        // The browser keeps its log in the page's console: a file in the data
        // folder would grow in the browser's storage for good.
        Log::SetFile(std::filesystem::path(services.folders.PersistentDataPath()) / "crossword-game.log");
#endif
        Log::Info("Assets folder: " + services.folders.StreamingAssetsPath());
        if (o.settingsFile.empty())
            ReadDataFolderWebSettings(services, config);
        if (o.seed)
            SeedSharedRandom(*o.seed);
        std::unique_ptr<Clock> clock;
        if (o.now)
            clock = std::make_unique<FixedClock>(*o.now);
        else
            clock = std::make_unique<SystemClock>();

        // The run's service hub: made before the engine and gone after it, as
        // objects kept across scene loads hold on to it; gone before the
        // services, whose web facility the remote content client uses.
        GameHub hub;
        const std::filesystem::path dataFolder = services.folders.PersistentDataPath();
        std::unique_ptr<Backend> backend = MakeBackend(o, RememberedWindowSize(dataFolder));
        Engine engine(*backend);
        engine.AddFrameHook([&services] { services.web->Update(); });
#ifdef __EMSCRIPTEN__
        WebRun web(engine, *backend, o.assetsDir);
#endif
        // The hub gets the run's services, clock and settings; the scene "MAIN"
        // holds the loading and main screens and the start-up object.
        hub.InstallPlatform(services, *clock, o.settingsFile);
        InstallGameRules(hub);
        Backend* device = backend.get();
        hub.platform.openUrl = [device](const std::string& address) { device->OpenURL(address); };
        // The social layer hears when the window is hidden or shown again (it
        // freezes game time while the game cannot be seen).
        engine.AddFrameHook([&engine, &hub] {
            const auto shown = engine.GetInput().WindowShown();
            if (!shown)
                return;
            if (auto* social = dynamic_cast<LocalSocialSdk*>(hub.platform.socialSdk.get()))
                social->WindowVisibilityChanged(*shown);
        });
        // Every scene is built on the hub, and its controllers keep it.
        engine.RegisterScene("MAIN", [&hub](Engine& e) { BuildMainScene(hub, e); });
        engine.RegisterScene("LEVELS", [&hub](Engine& e) { BuildLevelsScene(hub, e); });
        engine.RegisterScene("GAME", [&hub](Engine& e) { BuildGameScene(hub, e); });
        // Start-up makes the bucket client through this hook; it uses the run's web facility.
        InstallRemoteContent(hub, *services.web);
        // The house adverts and the analytics files, made by start-up through the hooks.
        InstallAdverts(hub);
        // The message about the player's progress, over every screen.
        InstallSaveNotice(hub, engine);
        engine.LoadSceneNow("MAIN");

        std::unique_ptr<ScriptRunner> runner;
        if (script)
            runner = std::make_unique<ScriptRunner>(engine, std::move(*script), o.scriptFile.filename().string());
        std::unique_ptr<Autoplay> autoplay;
        if (o.autoplayLevels > 0)
            autoplay = std::make_unique<Autoplay>(hub, engine, o.autoplayLevels, o.seed.value_or(1),
                                                  services.folders.PersistentDataPath(), o.autoplayLanguage);
        while (!engine.QuitRequested()) {
            if (runner && !runner->BeforeFrame())
                break;
            if (autoplay && !autoplay->BeforeFrame())
                break;
            engine.Step();
        }
#ifdef __EMSCRIPTEN__
        web.GameEnded();
#endif
        int code = 0;
        if (runner) {
            if (engine.QuitRequested())
                runner->GameQuit();
            if (runner->Failed())
                std::cerr << runner->Failure() << "\n";
            code = runner->ExitCode();
        }
        if (autoplay) {
            if (engine.QuitRequested())
                autoplay->GameQuit();
            if (autoplay->Failed())
                std::cerr << autoplay->Failure() << "\n";
            else
                std::cout << "autoplay: " << autoplay->LevelsPlayed() << " levels played, every check held\n";
            code = autoplay->ExitCode();
        }
#if defined(CROSSWORD_HAVE_SDL_BACKEND)
        if (!o.windowGiven && !o.headless && !o.offscreen)
            if (auto* window = dynamic_cast<SdlBackend*>(backend.get()))
                RememberWindowSize(dataFolder, window->WindowPoints());
#endif
        Log::SetFile({});
        return code;
    } catch (const StartError& e) {
        std::cerr << "crossword-game: " << e.what() << "\n";
        return e.code;
    } catch (const std::exception& e) {
        std::cerr << "crossword-game: " << e.what() << "\n";
        return 1;
    }
}

int AppMain(const std::vector<std::string>& args, const std::filesystem::path& defaultAssets) {
    AppOptionsResult parsed = ParseAppOptions(args, defaultAssets);
    if (!parsed.error.empty()) {
        std::cerr << "crossword-game: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << APP_USAGE;
        return 0;
    }
    return RunApp(parsed.options);
}
