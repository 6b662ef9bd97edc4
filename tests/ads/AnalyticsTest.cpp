// The analytics logger: what each moment of play hands to the two channels,
// and the JSON-line files those channels write in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ads/Analytics.h"
#include "ads/AnalyticsSinks.h"
#include "ads/JsonLinesFile.h"
#include "core/Game.h"
#include "core/GameHub.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace {

using Params = std::vector<AnalyticsParameter>;

// Keeps every event with its parameters in the order received, so that the tests can compare order
// as well as content.
struct RecordingSdk : IAnalyticsEventSink {
    // Names unlike the defaults, so the logger is seen to ask the SDK.
    RecordingSdk() {
        names.eventLevelStart = "sdk_level_start";
        names.eventLevelEnd = "sdk_level_end";
        names.eventSpendVirtualCurrency = "sdk_spend";
        names.parameterLevelName = "sdk_level";
        names.parameterSuccess = "sdk_success";
        names.parameterItemName = "sdk_item";
        names.parameterValue = "sdk_value";
        names.parameterVirtualCurrencyName = "sdk_currency";
    }
    const AnalyticsSdkNames& Names() const override { return names; }
    void LogEvent(const std::string& name, const Params& parameters) override { events.push_back({name, parameters}); }
    AnalyticsSdkNames names;
    std::vector<std::pair<std::string, Params>> events;
};

// Turns each call into one line of text, so a whole sequence can be compared as a list of strings.
// LevelStart for "3_7" with lang "de" becomes "start 3_7 lang=de".
struct RecordingEngine : IEngineAnalytics {
    void LevelStart(const std::string& level, const AnalyticsExtraData& extra) override {
        calls.push_back("start " + level + Extra(extra));
    }
    void LevelComplete(const std::string& level, const AnalyticsExtraData& extra) override {
        calls.push_back("complete " + level + Extra(extra));
    }
    // An optional value that was not given is written as "-", which keeps its place in the line:
    // "spent soft store 100 remove_letters - 3_7 -" has no item type and no transaction, but does
    // have a level.
    void ItemSpent(CurrencyType type, const std::string& context, int64_t amount, const std::string& item,
                   const std::optional<std::string>& itemType, const std::optional<std::string>& level,
                   const std::optional<std::string>& transaction, const AnalyticsExtraData& extra) override {
        calls.push_back(std::string("spent ") + (type == CurrencyType::Soft ? "soft" : "premium") + " " + context +
                        " " + std::to_string(amount) + " " + item + " " + itemType.value_or("-") + " " +
                        level.value_or("-") + " " + transaction.value_or("-") + Extra(extra));
    }
    // Each pair brings its own leading space, so empty extra data adds nothing and leaves no
    // trailing blank in the expected strings.
    static std::string Extra(const AnalyticsExtraData& extra) {
        std::string s;
        for (auto& [k, v] : extra)
            s += " " + k + "=" + v;
        return s;
    }
    std::vector<std::string> calls;
};

// The logger is declared last because members are built in order of declaration, and it is given
// the hub and both channels.
struct AnalyticsTest : ::testing::Test {
    // The language is set after the logger has been built, so the logger must read it from the hub
    // when it logs.
    AnalyticsTest() { hub.lang = "en"; }
    GameHub hub;
    std::shared_ptr<RecordingSdk> sdk = std::make_shared<RecordingSdk>();
    std::shared_ptr<RecordingEngine> engine = std::make_shared<RecordingEngine>();
    Analytics analytics{hub, sdk, engine};
};

// The comparison is exact, so a parameter that is missing, added or moved fails the test. The
// level comes first in the level events but last in the spending event, after the language.
TEST_F(AnalyticsTest, EachMomentGoesToBothChannelsWithItsParametersInOrder) {
    hub.lang = "de";
    analytics.LogLevelStarted(3, 7);
    analytics.LogLevelCompleted(3, 7);
    analytics.LogHint(3, 7, "remove_letters", 100);

    ASSERT_EQ(sdk->events.size(), 3u);
    EXPECT_EQ(sdk->events[0].first, "sdk_level_start");
    EXPECT_EQ(sdk->events[0].second, (Params{{"sdk_level", "3_7"}, {"lang", "de"}}));
    EXPECT_EQ(sdk->events[1].first, "sdk_level_end");
    // Success is sent as the 64-bit integer 1, not as a boolean.
    EXPECT_EQ(sdk->events[1].second, (Params{{"sdk_level", "3_7"}, {"sdk_success", int64_t{1}}, {"lang", "de"}}));
    EXPECT_EQ(sdk->events[2].first, "sdk_spend");
    EXPECT_EQ(sdk->events[2].second, (Params{{"sdk_item", "remove_letters"},
                                             {"sdk_value", int64_t{100}},
                                             {"sdk_currency", "gold"},
                                             {"lang", "de"},
                                             {"sdk_level", "3_7"}}));
    EXPECT_EQ(engine->calls, (std::vector<std::string>{
                                 "start 3_7 lang=de",
                                 "complete 3_7 lang=de",
                                 "spent soft store 100 remove_letters - 3_7 -",  // no language on this channel
                             }));
}

// Set and level are joined with an underscore and no leading zeros, so set 10 level 0 and set 0
// level 10 give "10_0" and "0_10" and stay distinct.
TEST_F(AnalyticsTest, LevelNamesAreNotPadded) {
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {0, 0, "0_0"}, {3, 7, "3_7"}, {15, 11, "15_11"}, {10, 0, "10_0"}, {0, 10, "0_10"}};
    for (const auto& [set, level, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Analytics::LevelName(set, level), name);
        // The recorder is shared by all the cases. Without clearing it, at(0) would keep returning
        // the first case's call.
        engine->calls.clear();
        analytics.LogHint(set, level, "open_letter", 50);
        EXPECT_EQ(engine->calls.at(0), "spent soft store 50 open_letter - " + name + " -");
    }
}

// The level is the same both times, so only the language can differ. A logger that remembered the
// code from its first event would send "en" twice.
TEST_F(AnalyticsTest, SameLevelAfterALanguageChangeCarriesTheNewCode) {
    analytics.LogLevelStarted(1, 2);
    hub.lang = "ua";
    analytics.LogLevelStarted(1, 2);
    // Index 1 is the language, because the level name comes before it.
    EXPECT_EQ(sdk->events.at(0).second.at(1), (AnalyticsParameter{"lang", "en"}));
    EXPECT_EQ(sdk->events.at(1).second.at(1), (AnalyticsParameter{"lang", "ua"}));
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"start 1_2 lang=en", "start 1_2 lang=ua"}));
}

// ---- the files ----

std::vector<std::string> Lines(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty list, not an error. The newline that ends the
    // last line does not add an empty entry.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every test works in its own folder, named after the test, so the files of one cannot be mistaken
// for those of another.
struct AnalyticsFilesTest : ::testing::Test {
    AnalyticsFilesTest() {
        Log::SetQuiet(true);
        // An earlier run that stopped halfway may have left files behind. Since the writers
        // append, old lines would upset the exact comparisons.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        hub.lang = "es";
    }
    ~AnalyticsFilesTest() override {
        std::filesystem::remove_all(dir);
        Log::SetQuiet(false);
    }
    std::filesystem::path dir = std::filesystem::path(CROSSWORD_BINARY_DIR) / "ads-analytics-test" /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The time stands still, so the "time" field of each line is known in advance.
    FixedClock clock{LocalDateTime{2026, 12, 22, 10, 0, 0}};
    GameHub hub;
};

// Uses the real file channels with their own names. Whole lines are compared as text, so the order
// of the keys counts too.
TEST_F(AnalyticsFilesTest, EveryEventIsOneLineWithTheNamesTheServicesReceive) {
    Analytics analytics(hub, std::make_shared<FileAnalyticsSdk>(dir, &clock),
                        std::make_shared<FileEngineAnalytics>(dir, &clock));
    analytics.LogLevelStarted(0, 0);
    analytics.LogLevelCompleted(15, 11);
    analytics.LogHint(2, 5, "word_guess", 200);

    // The opening shared by every expected line. It stops after the comma, and each expectation
    // adds the rest of the object.
    const std::string t = R"({"time":"2026-12-22T10:00:00",)";
    EXPECT_EQ(Lines(dir / "analytics-sdk.jsonl"),
              (std::vector<std::string>{
                  t + R"("event":"level_start","params":{"level_name":"0_0","lang":"es"}})",
                  t + R"("event":"level_end","params":{"level_name":"15_11","success":1,"lang":"es"}})",
                  t + R"("event":"spend_virtual_currency","params":{"item_name":"word_guess","value":200,)"
                      R"("virtual_currency_name":"gold","lang":"es","level_name":"2_5"}})",
              }));
    // The engine's file differs from the other: completing a level has no success value, spending
    // has no language, and the optional values that were not given are left out entirely.
    EXPECT_EQ(Lines(dir / "analytics-engine.jsonl"),
              (std::vector<std::string>{
                  t + R"("event":"level_start","params":{"level_name":"0_0","lang":"es"}})",
                  t + R"("event":"level_complete","params":{"level_name":"15_11","lang":"es"}})",
                  t + R"("event":"item_spent","params":{"currency_type":"soft","transaction_context":"store",)"
                      R"("amount":200,"item_id":"word_guess","level":"2_5"}})",
              }));
}

// A line takes about 60 bytes, so six fit into 400 and a seventh would pass the limit. The 40
// events therefore rotate the file several times: 30 to 35 end up in the older file and 36 to 39
// in the current one.
TEST_F(AnalyticsFilesTest, FileIsRotatedBeforeItGrowsPastItsLimit) {
    constexpr uintmax_t LIMIT = 400;
    FileAnalyticsSdk sdk(dir, &clock, LIMIT);
    for (int i = 0; i < 40; ++i)
        sdk.LogEvent("e", {{"n", int64_t{i}}});
    const auto current = dir / "analytics-sdk.jsonl";
    const auto older = dir / "analytics-sdk.jsonl.1";
    EXPECT_LE(std::filesystem::file_size(current), LIMIT);
    EXPECT_LE(std::filesystem::file_size(older), LIMIT);
    // The newest events, in order and whole, across the two files.
    std::vector<std::string> lines = Lines(older);
    for (auto& l : Lines(current))
        lines.push_back(l);
    // With no lines the loop below would check nothing and the test would pass for the wrong
    // reason.
    ASSERT_FALSE(lines.empty());
    for (size_t k = 0; k < lines.size(); ++k) {
        const auto j = nlohmann::json::parse(lines[k]);
        // Lines must run without a gap up to the last event, 39. With 10 lines kept, the first
        // must hold 40 - 10 + 0 = 30 and the last 40 - 10 + 9 = 39.
        EXPECT_EQ(j["params"]["n"], 40 - static_cast<int>(lines.size()) + static_cast<int>(k));
    }
    // Only one older file is kept, so rotating again replaces it and the disk space stays bounded.
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics-sdk.jsonl.2"));
}

TEST_F(AnalyticsFilesTest, LineCutShortByACrashDoesNotSpoilTheNextOne) {
    const auto path = dir / "analytics-engine.jsonl";
    // Leaves half a line with no newline at its end. The stream is a temporary, so it is closed
    // and its text written before the channel below uses the file.
    std::ofstream(path) << R"({"event":"level_start","params":{"level_na)";
    // Without a clock the lines carry no "time" field, as the expected text shows.
    FileEngineAnalytics engine(dir, nullptr);
    engine.LevelStart("1_1", {{"lang", "ru"}});
    const auto lines = Lines(path);
    // The broken piece stays as the first line, and the new event has to begin on a line of its
    // own. Joined to the piece, it would be unreadable as JSON too.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], R"({"event":"level_start","params":{"level_name":"1_1","lang":"ru"}})");
}

TEST_F(AnalyticsFilesTest, UnwritableFolderIsLoggedOnceAndNeverThrows) {
    // A plain file takes the place of the parent folder, so creating anything beneath it fails
    // whatever rights the test runs with.
    std::ofstream(dir / "blocked") << "a file where the folder should be";
    std::vector<std::string> errors;
    const int id = Log::AddListener([&](bool error, std::string_view line) {
        if (error)
            errors.emplace_back(line);
    });
    JsonLinesFile file(dir / "blocked" / "analytics-sdk.jsonl");
    EXPECT_FALSE(file.Append({{"event", "a"}}));
    EXPECT_FALSE(file.Append({{"event", "b"}}));
    // The listener holds a reference to the local list of errors, so it must be removed before the
    // list goes out of scope.
    Log::RemoveListener(id);
    // Both appends report failure to the caller, but only the first writes an error, so a lasting
    // fault does not fill the log.
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(errors[0].rfind("Analytics event not written to analytics-sdk.jsonl", 0), 0u);
}

}  // namespace
