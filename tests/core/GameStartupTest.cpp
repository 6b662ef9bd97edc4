// The start-up routine in a headless engine: the three first-run passes, a
// change of language, what is made once and what at every initialisation.
#include <algorithm>

#include "GameTestSupport.h"
#include "core/DailyGiftEngine.h"
#include "core/UserDataProperties.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/headless/HeadlessBackend.h"

using namespace GameTest;

namespace {

// Answers the dependency check at once, inside the call, with the status it was given. The result
// is therefore there without waiting for further frames.
class ScriptedAnalyticsSdk : public IAnalyticsSdk {
public:
    explicit ScriptedAnalyticsSdk(int status) : status_(status) {}
    void CheckAndFixDependencies(std::function<void(int)> done) override { done(status_); }

private:
    int status_;
};

// Runs the start-up routine in an engine without a display. The hooks replace the outside services
// with counters, so a test can tell what is made once from what is made again at each
// initialisation.
class GameStartupTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        WriteArchive(assets, 0, TwelveLevels("A"), {"en", "de", "ru"});
        // The function runs at every load of the scene, so the nodes and the Game component are
        // new each time, while the hub stays the same and carries the state across loads.
        engine.RegisterScene("MAIN", [this](Engine& e) {
            ++mainLoads;
            Node* root = e.CreateNode("Game");
            Node* mainRoot = root->AddChild("Main");
            Node* loadingRoot = root->AddChild("Loading");
            // The main root starts hidden and the loading root visible. Once initialisation is
            // complete, a newly loaded scene has to swap the two.
            mainRoot->SetActive(false);
            Game* game = root->AddComponent<Game>();
            game->hub = &hub;
            game->main = mainRoot;
            game->loading = loadingRoot;
            game->gameData = gameData;
        });
        hub.hooks.loadLocalizedText = [this](int n) { loadedTexts.push_back(n); };
        hub.hooks.makeRemoteContent = [this] {
            ++remoteClients;
            // The empty pointer stands for a service that was asked for but gives no client;
            // start-up has to complete without one.
            return std::shared_ptr<RemoteContent>();
        };
        hub.hooks.makeAdEngine = [this](Engine&) {
            ++adEngines;
            // Only the address is of use: there is no AdEngine behind it, so the pointer may be
            // stored and compared but must not be dereferenced.
            return reinterpret_cast<AdEngine*>(&adEngineStandIn);
        };
    }

    // The first call starts the game: the main scene is loaded.
    void Frames(int n) {
        // No scene is active only before the first load. Later calls just run frames, so a test
        // that wants another pass has to ask for the load itself.
        if (engine.ActiveScene().empty())
            engine.LoadSceneNow("MAIN");
        for (int i = 0; i < n; ++i)
            engine.Step();
    }
    // Counts log lines equal to the whole text; a line that merely contains it is not counted.
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    // Looked up afresh on each call, because loading the scene again replaces the nodes and an
    // earlier pointer would be stale.
    Node* MainRoot() { return engine.Root().Find("Game/Main"); }

    // Has to be declared before the engine, which takes a reference to it: members are made in the
    // order of declaration and destroyed in reverse.
    HeadlessBackend backend;
    Engine engine{backend};
    GameData gameData;
    int mainLoads = 0, remoteClients = 0, adEngines = 0;
    std::vector<int> loadedTexts;
    char adEngineStandIn = 0;
};

TEST_F(GameStartupTest, FirstRunAsksForTheLanguageThenTheAgreementThenCompletes) {
    Frames(3);
    EXPECT_EQ(Count("Audio source inited"), 1);
    EXPECT_EQ(Count("Start-up waits for the language choice"), 1);
    EXPECT_FALSE(hub.isInit);
    EXPECT_EQ(hub.userData, nullptr);
    EXPECT_EQ(mainLoads, 1) << "the routine loads no scene while it waits";
    // Until both questions are answered no record may be written, so a player who leaves here has
    // no save file.
    EXPECT_TRUE(std::filesystem::is_empty(dataDir));

    // The loading screen saves the language and loads the main scene again.
    preferences.SetString("lang", "de");
    preferences.SetInt("langNumber", 2);
    engine.LoadScene("MAIN");
    Frames(3);
    EXPECT_EQ(Count("Start-up waits for the agreement"), 1);
    EXPECT_EQ(hub.lang, "de");
    EXPECT_EQ(hub.userDataFileName, "/userData_de.dict");
    EXPECT_FALSE(hub.isInit);
    EXPECT_TRUE(std::filesystem::is_empty(dataDir));

    preferences.SetString("agreementAccepted", "ok");  // any non-empty text
    engine.LoadScene("MAIN");
    Frames(4);
    EXPECT_TRUE(hub.isInit);
    // One load comes from the first call of Frames, two from the test after each answer, and the
    // fourth from the routine once it has finished.
    EXPECT_EQ(mainLoads, 4) << "three passes, then the routine's own load of \"Main\"";
    EXPECT_EQ(Count("Audio source inited"), 1);
    EXPECT_EQ(Count("User data loaded"), 1);
    EXPECT_EQ(Count("Daily reward inited"), 1);
    // The first pass stops before any texts are loaded. The second and third each load those of
    // number 2, as the texts are needed to show the agreement.
    EXPECT_EQ(loadedTexts, (std::vector<int>{2, 2}));
    auto saved = SavedRecord("de");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->money, 150);
    EXPECT_TRUE(saved->complectsData->At(0)->levelsData->Contains(0));
    // The fresh main scene shows the main root instead of the loading one.
    ASSERT_NE(MainRoot(), nullptr);
    EXPECT_TRUE(MainRoot()->ActiveSelf());
    EXPECT_FALSE(engine.Root().Find("Game/Loading")->ActiveSelf());

    // Loading the main scene again runs no initialisation step.
    auto record = hub.userData;
    engine.LoadScene("MAIN");
    Frames(3);
    // This compares the pointers and not the contents: a record read again from disk would be
    // equal in value but a different object.
    EXPECT_EQ(hub.userData, record);
    EXPECT_EQ(Count("User data loaded"), 1);
    // Only the load asked for by the test is added. The hub is already initialised, so the routine
    // does not load the scene a further time.
    EXPECT_EQ(mainLoads, 5);
}

TEST_F(GameStartupTest, AChangeOfLanguageReloadsTheRecordAndKeepsTheLongLivedServices) {
    preferences.SetString("lang", "en");
    preferences.SetInt("langNumber", 0);
    preferences.SetString("agreementAccepted", "true");
    Frames(4);
    ASSERT_TRUE(hub.isInit);
    // Makes the English record differ from a new one: 150 + 10 = 160, the amount expected when the
    // game returns to English.
    hub.AddMoney(10);
    // These are kept to compare with after the change. The audio source and the ad engine must be
    // the same objects, while the gift calculator must be a new one.
    AudioSource* audio = hub.audioSource;
    AdEngine* ads = hub.adEngine;
    auto gift = hub.dailyGiftEngine;

    // A code the game does not know is refused and leaves the hub initialised. An accepted change
    // clears that flag, so that the next load of the scene goes through initialisation again.
    EXPECT_FALSE(hub.ChangeLanguage(engine, "fr"));
    EXPECT_TRUE(hub.isInit);
    ASSERT_TRUE(hub.ChangeLanguage(engine, "ru"));
    EXPECT_FALSE(hub.isInit);
    EXPECT_EQ(preferences.GetInt("langNumber", -1), 1);
    Frames(4);
    ASSERT_TRUE(hub.isInit);
    EXPECT_EQ(hub.audioSource, audio);
    EXPECT_EQ(hub.adEngine, ads);
    EXPECT_EQ(adEngines, 1);
    // Remote content is asked for once in each of the two initialisations, unlike the ad engine.
    EXPECT_EQ(remoteClients, 2);
    EXPECT_NE(hub.dailyGiftEngine, gift);
    EXPECT_EQ(hub.userDataFileName, "/userData_ru.dict");
    EXPECT_EQ(hub.userData->money, 150);
    EXPECT_EQ(loadedTexts.back(), 1);

    // And back: English keeps its own coins.
    ASSERT_TRUE(hub.ChangeLanguage(engine, "en"));
    Frames(4);
    EXPECT_EQ(hub.userData->money, 160);
    EXPECT_EQ(SavedRecord("ru")->money, 150);
}

TEST_F(GameStartupTest, WithTheDailyGiftSwitchedOffNoCalculatorIsMade) {
    // Has to be set before the first frames, since the scene hands these settings to the Game
    // component and start-up then decides whether to make the calculator.
    gameData.dailyRewardEnabled = false;
    preferences.SetString("lang", "en");
    preferences.SetString("agreementAccepted", "true");
    Frames(4);
    ASSERT_TRUE(hub.isInit);
    EXPECT_EQ(hub.dailyGiftEngine, nullptr);
    EXPECT_EQ(Count("Daily reward inited"), 0);
}

// Stored language values that the game never writes.
struct StoredLanguageCase {
    std::string name;
    std::string lang;
    int langNumber;
    bool completes;
    // The number of the texts expected first; it is not looked at when start-up does not complete.
    int textsLoaded;
};

// Test names and failure messages show a case by its name.
void PrintTo(const StoredLanguageCase& c, std::ostream* os) { *os << c.name; }

class StoredLanguageTest : public GameStartupTest, public testing::WithParamInterface<StoredLanguageCase> {};

TEST_P(StoredLanguageTest, OnlyAKnownCodeIsUsedAndItsOwnTexts) {
    preferences.SetString("lang", GetParam().lang);
    preferences.SetInt("langNumber", GetParam().langNumber);
    preferences.SetString("agreementAccepted", "true");
    Frames(4);
    EXPECT_EQ(hub.isInit, GetParam().completes);
    if (GetParam().completes) {
        // The texts follow the language code and not the stored number: "ru" stored with 2 loads
        // texts 1, and "ua" stored with 9 loads texts 3.
        EXPECT_EQ(loadedTexts.at(0), GetParam().textsLoaded);
    } else {
        EXPECT_TRUE(loadedTexts.empty());
        // An unknown code is treated like a missing one, so the player is asked again even though
        // the agreement was already accepted.
        EXPECT_EQ(Count("Start-up waits for the language choice"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredLanguageTest,
                         testing::Values(StoredLanguageCase{"UnknownCodeIsAskedAgain", "fr", 0, false, 0},
                                         StoredLanguageCase{"NumberOfAnotherLanguage", "ru", 2, true, 1},
                                         StoredLanguageCase{"NumberOutOfRange", "ua", 9, true, 3}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GameStartupTest, AServiceThatFailsToStartDoesNotStopStartUp) {
    // Replaces the counting hook of the fixture. The return type is written out because a body
    // that only throws would otherwise be deduced as void.
    hub.hooks.makeRemoteContent = []() -> std::shared_ptr<RemoteContent> {
        throw std::runtime_error("bucket endpoint is not an address");
    };
    preferences.SetString("lang", "en");
    preferences.SetString("agreementAccepted", "true");
    Frames(4);
    EXPECT_TRUE(hub.isInit);
    EXPECT_EQ(hub.remoteContent, nullptr);
    EXPECT_TRUE(Logged("Remote content could not be created: bucket endpoint is not an address"));
    // The failure is logged and the later steps still run, down to writing the new record.
    EXPECT_TRUE(SavedRecord("en"));
}

TEST_F(GameStartupTest, OutsideSdksAreStartedAndOnlyLogged) {
    auto social = std::make_shared<LocalSocialSdk>();
    hub.platform.socialSdk = social;
    hub.platform.analyticsSdk = std::make_shared<ScriptedAnalyticsSdk>(3);
    auto consent = std::make_shared<LocalVideoAdConsent>();
    hub.platform.videoAdConsent = consent;
    preferences.SetString("lang", "en");
    preferences.SetString("agreementAccepted", "true");
    Frames(4);
    ASSERT_TRUE(hub.isInit);
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_EQ(social->Activations(), 1);
    // An optional tells a consent that was passed on from one that was never set.
    EXPECT_EQ(consent->consent, std::optional<bool>(true));
    EXPECT_TRUE(Logged("status 3"));

    social->WindowVisibilityChanged(false);
    // When the outside window reports the game hidden, a time scale of 0 halts game time; the
    // opposite report sets it back to 1.
    EXPECT_EQ(engine.Time().timeScale, 0.0f);
    social->WindowVisibilityChanged(true);
    EXPECT_EQ(engine.Time().timeScale, 1.0f);
}

}  // namespace
