// Installation settings and game data: what a file gives, and what a missing or
// broken one gives - never a secret in a log line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "core/GameData.h"
#include "core/Settings.h"
#include "engine/Log.h"

namespace {

// The tests search logs for this whole text and also for its last ten letters, so a message
// quoting just the end of the key is caught too. One case below spells the key out inside a raw
// string, and the two must stay the same.
constexpr const char* SECRET = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";

// Collects the log lines, errors or not, from its construction to its destruction. It has to be
// created before the call under test, since earlier lines are not heard. The listener holds a
// pointer to this object, so the object must stay where it is until the destructor removes the
// listener.
class LogLines {
public:
    LogLines() {
        Log::SetQuiet(true);
        id_ = Log::AddListener([this](bool, std::string_view line) { all += std::string(line) + "\n"; });
    }
    ~LogLines() { Log::RemoveListener(id_); }
    std::string all;

private:
    int id_;
};

TEST(SettingsTest, TheDocumentedExampleFileReadsWhole) {
    LogLines log;
    // Reads the file from the documentation itself, so an example that the loader no longer
    // accepts in full fails here.
    Settings s = Settings::Load(std::filesystem::path(CROSSWORD_SOURCE_DIR) / "docs" / "settings.example.json");
    EXPECT_EQ(s.bucket.endpoint, "https://127.0.0.1:4569");
    EXPECT_EQ(s.bucket.name, "tavelmor");
    EXPECT_FALSE(s.bucket.accessKey.empty());
    EXPECT_FALSE(s.bucket.secretKey.empty());
    EXPECT_FALSE(s.adverts.rewardedVideoUnitId.empty());
    EXPECT_EQ(s.adverts.testDeviceIds.size(), 1u);
    EXPECT_FALSE(s.privacyPolicyUrl.empty());
    EXPECT_FALSE(s.applicationId.empty());
    EXPECT_TRUE(s.bucket.Configured());
    EXPECT_EQ(log.all, "");
    const std::string summary = s.Summary();
    // These searches also depend on the keys being filled in: looking for an empty text finds it
    // at position 0, which would fail the check.
    EXPECT_EQ(summary.find(s.bucket.secretKey), std::string::npos);
    EXPECT_EQ(summary.find(s.bucket.accessKey), std::string::npos);
}

// Broken files: one clear line, defaults that play offline, no secret shown.
struct BrokenCase {
    // The text is the file's content, logged is a part of the line it must cause, and bucketKept
    // says whether the bucket still counts as configured afterwards.
    std::string name;
    std::string text;
    std::string logged;
    bool bucketKept;
};

// Test names and failure messages show a case by its name.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenSettingsTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSettingsTest, GivesDefaultsAndHidesTheKeys) {
    LogLines log;
    Settings s = Settings::FromJson(GetParam().text, "settings.json");
    EXPECT_NE(log.all.find(GetParam().logged), std::string::npos) << log.all;
    EXPECT_EQ(log.all.find(SECRET), std::string::npos) << log.all;
    EXPECT_EQ(log.all.find("EXAMPLEKEY"), std::string::npos) << log.all;
    // Endpoint and name are enough for a configured bucket: the case whose secret has the wrong
    // kind loses just the secret and stays configured, while text that is not valid JSON loses the
    // whole bucket.
    EXPECT_EQ(s.bucket.Configured(), GetParam().bucketKept);
    EXPECT_EQ(s.Summary().find("EXAMPLEKEY"), std::string::npos);
}

// The key is joined on after an opening quote that is never closed, so the parser stops right
// inside it. The brackets in the bucket name come with an escaped quote, so a depth count that
// mistakes it for the end of the text would go wrong; 1e400, beyond a double's range, then gives
// that case its own error. The oversized file is the limit plus 9 characters of wrapping. Case
// names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSettingsTest,
    testing::Values(
        BrokenCase{"CutOffInsideTheSecret",
                   std::string(R"({"bucket": {"endpoint": "https://h", "name": "b", "secretKey": ")") + SECRET,
                   "is not valid JSON", false},
        BrokenCase{"NotAnObject", std::string("[\"") + SECRET + "\"]", "is not a JSON object", false},
        BrokenCase{"SecretOfTheWrongKind",
                   R"({"bucket": {"endpoint": "https://h", "name": "b", "secretKey": ["wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY"]}})",
                   "bucket.secretKey is not a text", true},
        BrokenCase{"AdvertsOfTheWrongKind", R"({"adverts": 12})", "adverts is not an object", false},
        // 5,000 nested brackets once overflowed the stack while the document was copied.
        BrokenCase{"NestedTooDeep", "{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}",
                   "is nested deeper than 32 levels", false},
        BrokenCase{"BracketsInsideTextsDoNotCount",
                   R"({"bucket": {"endpoint": "https://h", "name": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"{{{{"}, "x": 1e400})",
                   "a number out of range", false},
        BrokenCase{"TooLarge", "{\"a\": \"" + std::string(Settings::MAX_FILE_BYTES, 'x') + "\"}",
                   "is larger than 262144 bytes", false}),
    [](const auto& info) { return info.param.name; });

TEST(SettingsTest, AMissingFileSaysSoAndPlaysOffline) {
    LogLines log;
    Settings s = Settings::Load("/nonexistent/settings.json");
    EXPECT_FALSE(s.bucket.Configured());
    EXPECT_NE(log.all.find("no file at /nonexistent/settings.json"), std::string::npos);
}

TEST(SettingsTest, WhatIsNoRegularFileOrTooLargeIsNotReadAndPlaysOffline) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("settings-files-" + std::to_string(::getpid()));
    // A directory left by an earlier run with the same process id would make the creation calls
    // below fail.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "settings.json";
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and get the path as an
        // argument.
        void (*make)(const std::filesystem::path&);
        const char* logged;
    };
    // For the huge file the comma expression first creates an empty file and then passes the path
    // on, because resize_file needs an existing one. It is extended to 1 GiB without writing the
    // content, which file systems with sparse files hold in little space.
    const Case cases[] = {
        // A pipe once made the game wait for ever, /dev/zero read on until memory ran out.
        {"pipe", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0600); }, "not a regular file"},
        {"link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "not a regular file"},
        {"huge file",
         [](const std::filesystem::path& p) { std::filesystem::resize_file((std::ofstream(p), p), 1u << 30); },
         "larger than 262144 bytes"},
    };
    for (const Case& c : cases) {
        // Clears whatever the previous case made, a folder as well as a file. A symbolic link is
        // removed itself and not followed, so /dev/zero is left alone.
        std::filesystem::remove_all(path);
        c.make(path);
        // A new collector for each case, so a message from the case before cannot satisfy this
        // one.
        LogLines log;
        Settings s = Settings::Load(path);
        EXPECT_FALSE(s.bucket.Configured()) << c.name;
        EXPECT_NE(log.all.find(c.logged), std::string::npos) << c.name << ": " << log.all;
    }
    std::filesystem::remove_all(dir);
}

TEST(SettingsTest, AnEndpointWithCredentialsIsShownWithoutThem) {
    Settings s = Settings::FromJson(R"({"bucket": {"endpoint": "https://me:hunter2@h:9000", "name": "b"}})", "s");
    // The user name, the password and the @ are taken out of the address, while scheme, host and
    // port stay, so the summary still tells which server is meant.
    EXPECT_EQ(s.Summary().find("hunter2"), std::string::npos);
    EXPECT_NE(s.Summary().find("https://h:9000"), std::string::npos);
}

TEST(GameDataTest, TheGameContentFileReads) {
    const auto path = std::filesystem::path(CROSSWORD_SOURCE_DIR) / "content" / "gamedata.json";
    // The content file may be absent from a checkout, and the test is then skipped instead of
    // failed.
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "content/gamedata.json is not there yet";
    LogLines log;
    GameData data = GameData::Load(path);
    // An empty log shows that no field was refused. Values alone would not, since a refused field
    // quietly keeps its default.
    EXPECT_EQ(log.all, "");
    EXPECT_GT(data.complectsCount, 0);
    EXPECT_FALSE(data.dailyRewards.empty());
}

struct GameDataCase {
    std::string name;
    std::string text;
    GameData expected;
};

// Test names and failure messages show a case by its name.
void PrintTo(const GameDataCase& c, std::ostream* os) { *os << c.name; }

// Starts from a default GameData, so an expectation names just the fields it changes and follows
// the defaults when they move. The function must not be empty, as calling an empty std::function
// throws.
GameData With(std::function<void(GameData&)> change) {
    GameData d;
    change(d);
    return d;
}

class GameDataFieldTest : public testing::TestWithParam<GameDataCase> {};

TEST_P(GameDataFieldTest, AFieldThatIsMissingOrWrongKeepsItsDefault) {
    // Here the collector just keeps the output quiet; the lines themselves are not checked.
    LogLines log;
    GameData d = GameData::FromJson(GetParam().text, "gamedata.json");
    const GameData& e = GetParam().expected;
    // Compared field by field, so a new field of GameData needs its own line here to be covered.
    EXPECT_EQ(d.complectsCount, e.complectsCount);
    EXPECT_EQ(d.dailyRewardEnabled, e.dailyRewardEnabled);
    EXPECT_EQ(d.dailyRewards, e.dailyRewards);
    EXPECT_EQ(d.androidGameId, e.androidGameId);
}

// An empty reward table and a negative count are valid JSON but unusable values, and are treated
// like missing fields. The broken text "{" gives the defaults throughout.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameDataFieldTest,
    testing::Values(
        GameDataCase{"AllGiven",
                     R"({"complectsCount": 3, "dailyRewardEnabled": false, "dailyRewards": [5], "androidGameId": "x.y"})",
                     With([](GameData& d) {
                         d.complectsCount = 3;
                         d.dailyRewardEnabled = false;
                         d.dailyRewards = {5};
                         d.androidGameId = "x.y";
                     })},
        GameDataCase{"EmptyRewardTableIsRefused", R"({"dailyRewards": []})", GameData{}},
        GameDataCase{"NegativeCountIsRefused", R"({"complectsCount": -2})", GameData{}},
        GameDataCase{"NotJson", "{", GameData{}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
