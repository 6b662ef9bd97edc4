// Localisation: the saved form of the dictionary, the five content files, the
// one live manager and labels bound to keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameHub.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/headless/HeadlessBackend.h"
#include "ui/Localization.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedText.h"

namespace {

// One row of the table: the saved JSON, the map it should become, and how many keys the load
// should report as dropped.
struct DictionaryCase {
    std::string name;
    std::string json;
    std::map<std::string, std::string> live;
    // Counts keys that have no text at their position. Keys a, b, c with the single text A give 2,
    // while a surplus text or a repeated key gives 0.
    size_t dropped;
};

// Test names and failure messages show a case by its name.
void PrintTo(const DictionaryCase& c, std::ostream* os) { *os << c.name; }

class DictionaryTest : public testing::TestWithParam<DictionaryCase> {};

// The map and the dropped count are checked together, so a key can't vanish on loading without
// being counted.
TEST_P(DictionaryTest, SavedFormTurnsLive) {
    Log::SetQuiet(true);
    Localization l = Localization::FromJson(GetParam().json, "test.json");
    EXPECT_EQ(l.items.dictionary, GetParam().live);
    EXPECT_EQ(l.items.DroppedOnLoad(), GetParam().dropped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryTest,
    testing::Values(
        DictionaryCase{"Pairs", R"({"items": {"keys": ["play", "back"], "values": ["Play", "Back"]}})",
                       {{"play", "Play"}, {"back", "Back"}}, 0},
        DictionaryCase{"ARepeatedKeyKeepsTheLaterText",
                       R"({"items": {"keys": ["play", "play"], "values": ["First", "Later"]}})", {{"play", "Later"}},
                       0},
        DictionaryCase{"KeysWithoutTextAreLeftOut",
                       R"({"items": {"keys": ["a", "b", "c"], "values": ["A"]}})", {{"a", "A"}}, 2},
        DictionaryCase{"TextsWithoutKeysAreIgnored", R"({"items": {"keys": ["a"], "values": ["A", "B"]}})",
                       {{"a", "A"}}, 0}),
    [](const auto& info) { return info.param.name; });

// Each text breaks the form at a different depth: no JSON at all, an array instead of an object, a
// string where the key list belongs, and lists holding numbers. The name passed to FromJson must
// turn up in the message, so that a log tells which language file is broken.
TEST(DictionaryTest, AFileOfAnotherFormIsRefusedByName) {
    for (const char* text : {"", "[]", R"({"items": {"keys": "a"}})", R"({"items": {"keys": [1], "values": [2]}})"}) {
        SCOPED_TRACE(text);
        try {
            Localization::FromJson(text, "xx.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("xx.json"), std::string::npos);
        }
    }
}

// The sample has a key outside ASCII and a key with an empty text. The empty text must come back
// as an entry, because a key with no text is a different case from a missing key.
TEST(DictionaryTest, SavingAndLoadingGiveTheSameMap) {
    auto d = StringStringDictionary::New<StringStringDictionary>();
    d.dictionary = {{"ёлка", "Ёлка"}, {"a", ""}};
    auto saved = d.ToJson();
    StringStringDictionary back;
    back.FromJson(saved);
    EXPECT_EQ(back.dictionary, d.dictionary);
}

TEST(LocalizationAssetsTest, TheFiveContentFilesLoadInLanguageNumberOrder) {
    const auto folder = std::filesystem::path(CROSSWORD_SOURCE_DIR) / "content" / "localization";
    // Without the content files the test is skipped, not failed.
    if (!std::filesystem::exists(folder / "en.json"))
        GTEST_SKIP() << "the interface texts are not there yet";
    std::vector<std::string> errors;
    // The listener writes into a local vector by reference, so it has to be removed before the
    // test returns. It stays on just for the load.
    int id = Log::AddListener([&](bool isError, std::string_view line) {
        if (isError)
            errors.emplace_back(line);
    });
    auto assets = LoadLocalizationAssets(folder);
    Log::RemoveListener(id);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // ASSERT ends the test here on a wrong count, which keeps the fixed indexes up to 4 below
    // within range.
    ASSERT_EQ(assets.size(), 5u);
    for (const auto& asset : assets) {
        ASSERT_TRUE(asset);
        // at() throws when the key is absent, so this line demands both that the key exists and
        // that its text isn't empty.
        EXPECT_FALSE(asset->items.dictionary.at("levelComplect").empty());
    }
    // Language number 1 is Russian, 3 Ukrainian.
    EXPECT_NE(assets[1]->items.dictionary.at("play"), assets[0]->items.dictionary.at("play"));
    // Differing texts show that neighbouring language numbers didn't receive the same file.
    EXPECT_NE(assets[3]->items.dictionary.at("levelComplect"), assets[4]->items.dictionary.at("levelComplect"));
}

// The list keeps its five entries even when nothing could be read, so a language number still
// works as an index and points to an object with an empty map.
TEST(LocalizationAssetsTest, AMissingFileGivesEmptyTextsAndTheGameGoesOn) {
    Log::SetQuiet(true);
    auto assets = LoadLocalizationAssets("/nonexistent");
    ASSERT_EQ(assets.size(), 5u);
    EXPECT_TRUE(assets[0]->items.dictionary.empty());
}

class ManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        listener = Log::AddListener([this](bool, std::string_view line) { lines.emplace_back(line); });
        // The builder runs on each load of MAIN, so a second load creates a second
        // LocalizationManager next to one that outlived the first. Of the two labels, "play" has a
        // text in the English asset and "missing" has none.
        engine.RegisterScene("MAIN", [](Engine& e) {
            Node* manager = e.CreateNode("Localization");
            manager->AddComponent<LocalizationManager>();
            for (const char* key : {"play", "missing"}) {
                Node* n = e.CreateNode(std::string("Label-") + key);
                n->AddComponent<Label>("scene text");
                n->AddComponent<LocalizedText>(key);
            }
        });
        english = std::make_shared<Localization>(
            Localization::FromJson(R"({"items": {"keys": ["play"], "values": ["Play"]}})", "en"));
    }
    void TearDown() override {
        // The listener holds this fixture's address and must go before the fixture does.
        Log::RemoveListener(listener);
    }
    std::string LabelText(const std::string& key) {
        return engine.Root().Find("Label-" + key)->GetComponent<Label>()->text;
    }
    int ManagersAlive() {
        int count = 0;
        // Looks only at direct children of the root, where the scene builder puts its nodes. A
        // node already marked as destroyed may still hang in the tree, so it is not counted.
        for (size_t i = 0; i < engine.Root().ChildCount(); ++i)
            if (auto* m = engine.Root().Child(i)->GetComponent<LocalizationManager>(); m && !m->GetNode().IsDestroyed())
                ++count;
        return count;
    }

    // Members are destroyed in reverse order, so the hub and the backend outlive the engine that
    // is declared after them.
    GameHub hub;
    HeadlessBackend backend;
    Engine engine{backend};
    std::shared_ptr<Localization> english;
    std::vector<std::string> lines;
    int listener = 0;
};

TEST_F(ManagerTest, BeforeAnyLanguageLabelsKeepTheirSceneTextAndSaySoOnce) {
    engine.LoadSceneNow("MAIN");
    engine.Step();
    engine.Step();
    EXPECT_EQ(LabelText("play"), "scene text");
    // Two labels over two frames give 2 messages, one for each label; a message per frame would
    // give 4.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Localization manager has not loaded yet"), 2);
    EXPECT_EQ(LocalizationManager::instance->GetLocalizedValue("play"), std::nullopt);
}

// The language is chosen while the first scene is up, and the scene is then loaded again. The
// texts must therefore live in the manager that survives the load, since the labels checked at the
// end are new ones.
TEST_F(ManagerTest, TheNextLoadShowsTheTextsAndAMissingKeyBlanksTheLabel) {
    engine.LoadSceneNow("MAIN");
    engine.Step();
    hub.localizations = {english};
    InstallLocalization(hub);
    // The number is an index into hub.localizations, which holds one asset here, so 0 is English.
    hub.hooks.loadLocalizedText(0);
    engine.LoadScene("MAIN");
    engine.Step();  // the load happens at the end of this frame
    // This step gives the newly loaded labels a frame of their own before their texts are read.
    engine.Step();
    EXPECT_EQ(LabelText("play"), "Play");
    EXPECT_EQ(LabelText("missing"), "");
    EXPECT_EQ(ManagersAlive(), 1) << "the copy that came with the scene removed itself";
    // A label bound to another key shows its text at once.
    engine.Root().Find("Label-missing")->GetComponent<LocalizedText>()->UpdateText("play");
    EXPECT_EQ(LabelText("missing"), "Play");
}

// One asset is installed and number 4 is asked for. The call must return normally, leave lookups
// without a value and name the number in the log.
TEST_F(ManagerTest, AHookCallForALanguageWithoutAssetIsOnlyLogged) {
    engine.LoadSceneNow("MAIN");
    InstallLocalization(hub);
    hub.localizations = {english};
    hub.hooks.loadLocalizedText(4);
    EXPECT_EQ(LocalizationManager::instance->GetLocalizedValue("play"), std::nullopt);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "No localization asset for language number 4"), lines.end());
}

}  // namespace
