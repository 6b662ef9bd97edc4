// The JSON form of the record used by crossword-save.

#include "SaveFileTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// The keys stand in the order in which ToJson writes them. The ordered JSON type compares objects
// with their key order, so moving a field here would break the round trip below.
const char* kExample = R"({"scores": 0, "money": 150, "avoidRate": false, "avoidAudio": false, "avoidAd": false,
  "avoidDefaultLanguage": false,
  "complectsData": {"0": {"levelsData": {"0": {"wordsStatus": {"0": false}, "openedLetters": {"0": [false, false, false]},
    "hidedLetters": {"0": false}, "opened": true}}, "opened": true}},
  "remoteContent": [], "tutorial1Passed": false, "tutorial2Passed": false, "tutorial3Passed": false,
  "currComplect": 0, "currLevelOfComplect": 0, "currentWord": 0})";

// Compares JSON with JSON: a value that ToJson itself left out would go unnoticed here.
TEST(SaveFileJsonTest, EveryGraphSurvivesJsonWithItsValuesAndOrder) {
    for (const SaveTest::Case& c : SaveTest::Cases()) {
        SCOPED_TRACE(c.name);
        Json json = SaveFile::ToJson(c.build());
        EXPECT_EQ(SaveFile::ToJson(SaveFile::FromJson(json)), json);
    }
    // The example goes the other way, from text to record, with a few fields checked directly
    // before it is written back.
    UserData example = SaveFile::FromJson(Json::parse(kExample));
    EXPECT_EQ(example.money, 150);
    const LevelData& level = **(*example.complectsData->At(0)).levelsData->Find(0);
    EXPECT_EQ((*level.openedLetters->At(0)).Count(), 3);
    EXPECT_EQ(SaveFile::ToJson(example), Json::parse(kExample));
}

TEST(SaveFileJsonTest, MalformedRecordsAreRefused) {
    struct Bad {
        const char* name;
        std::function<void(Json&)> spoil;
    };
    // Each change breaks one rule in an otherwise good record. Set "x" is a copy of a valid set,
    // so only its key is wrong; "1a" catches a parser that stops after the digit; 2^40 would
    // become 0 if it were cut to 32 bits.
    const Bad cases[] = {
        {"missing field", [](Json& j) { j.erase("currentWord"); }},
        {"coins as text", [](Json& j) { j["money"] = "150"; }},
        {"coins beyond int32", [](Json& j) { j["money"] = 1ll << 40; }},
        {"set key not a number", [](Json& j) { j["complectsData"]["x"] = j["complectsData"]["0"]; }},
        {"set key with trailing text", [](Json& j) { j["complectsData"]["1a"] = nullptr; }},
        {"flag as number", [](Json& j) { j["complectsData"]["0"]["levelsData"]["0"]["wordsStatus"]["0"] = 1; }},
        {"letters not an array", [](Json& j) { j["complectsData"]["0"]["levelsData"]["0"]["openedLetters"]["0"] = true; }},
        {"downloaded set twice", [](Json& j) { j["remoteContent"] = {15, 15}; }},
        {"record not an object", [](Json& j) { j = Json::array(); }},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsed afresh for each case, so one case's damage does not reach the next.
        Json j = Json::parse(kExample);
        c.spoil(j);
        // The JSON library's own exceptions do not count: a wrong type or a missing key must
        // surface as SaveFileError.
        EXPECT_THROW(SaveFile::FromJson(j), SaveFileError);
    }
}

}  // namespace
