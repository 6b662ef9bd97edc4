// Autoplay across restarts and days: runs of the real game in one data folder,
// each a new process with --now a day on or the same day again, continue one
// session through the autoplay's session file. Each run collects the day's gift
// (twice through the video now and then), changes language through the
// settings in the middle of a level and back, and checks the coins of every
// language, the other languages' save files and the gift against what the
// runs before it left. A broken invariant ends a run with exit code 1 and one
// "autoplay:" line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <nlohmann/json.hpp>

#include "RunSupport.h"
#include "app/AutoplaySession.h"

namespace {

using namespace Reliability;

struct SessionRun {
    const char* day;      // "2026-12-22"
    const char* route;    // --autoplay-language
    int levels;           // in each language of the route
    uint64_t seed;
};

std::vector<std::string> SessionArgs(const fs::path& data, const SessionRun& run) {
    return {"--headless", "--data-dir", data.string(), "--assets", CROSSWORD_BINARY_DIR "/assets",
            "--now", std::string(run.day) + "T10:00:00", "--seed", std::to_string(run.seed),
            "--autoplay", std::to_string(run.levels), "--autoplay-language", run.route};
}

// The run's exit code, and what it wrote on stderr.
std::pair<int, std::string> RunSession(const fs::path& data, const SessionRun& run, const fs::path& errors) {
    const int code = RunInChild(SessionArgs(data, run), [&errors] {
        setenv("LANG", "en_US.UTF-8", 1);
        if (!std::freopen(errors.c_str(), "w", stderr))
            std::_Exit(99);
    });
    return {code, ReadFile(errors)};
}

nlohmann::json Json(const fs::path& path) {
    return nlohmann::json::parse(ReadFile(path), nullptr, false);
}

TEST(AutoplaySession, SixRunsOverFourDaysContinueOneSession) {
    ScratchFolder data("autoplay-session-");
    ScratchFolder logs("autoplay-session-logs-");
    // A second start on a day pays no second gift; a day left out starts the
    // run of days again.
    const struct {
        SessionRun run;
        int daysCount;    // "DaysCount" of the preferences after the run
    } runs[] = {
        {{"2026-12-22", "en,ru,en", 3, 11}, 1},
        {{"2026-12-22", "en", 2, 12}, 1},
        {{"2026-12-23", "en,de,en", 2, 13}, 2},
        {{"2026-12-24", "ua,en", 2, 14}, 3},
        {{"2026-12-26", "en,es,en", 2, 15}, 1},
        {{"2026-12-26", "ru,en", 2, 16}, 1},
    };
    int runsDone = 0;
    for (const auto& r : runs) {
        SCOPED_TRACE(std::string(r.run.day) + " " + r.run.route);
        const auto [code, errors] = RunSession(data.Path(), r.run, logs / "stderr.txt");
        ASSERT_EQ(code, 0) << errors;
        ++runsDone;
        const nlohmann::json prefs = Json(data / "preferences.json");
        EXPECT_EQ(prefs["ints"].value("DaysCount", -1), r.daysCount);
        const nlohmann::json session = Json(data / AutoplaySession::FILE_NAME);
        EXPECT_EQ(session.value("runs", 0), runsDone);
        EXPECT_EQ(session["gift"].value("day", ""), r.run.day);
    }
    for (const char* lang : {"en", "ru", "de", "ua", "es"})
        EXPECT_TRUE(fs::exists(data / ("userData_" + std::string(lang) + ".dict"))) << lang;
}

// A fault between runs that the game should never make or let pass: the next
// run finds it and ends with exit code 1 and one line.
TEST(AutoplaySession, ABrokenInvariantEndsTheNextRunWithOneLine) {
    ScratchFolder base("autoplay-broken-");
    ScratchFolder logs("autoplay-broken-logs-");
    ASSERT_EQ(RunSession(base.Path(), {"2026-12-22", "en,ru,en", 2, 21}, logs / "first.txt").first, 0);
    auto edit = [](const fs::path& path, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j = Json(path);
        change(j);
        WriteFile(path, j.dump());
    };
    const struct {
        const char* name;
        const char* day;
        std::function<void(const fs::path&)> fault;
        const char* line;   // the start of the one line on stderr
    } cases[] = {
        {"another language's record changed behind the game's back", "2026-12-23",
         [](const fs::path& d) { WriteFile(d / "userData_ru.dict", ReadFile(d / "userData_ru.dict") + "x"); },
         "autoplay: the save file userData_ru.dict changed between runs"},
        {"another language's record replaced by the played one's", "2026-12-23",
         [](const fs::path& d) { WriteFile(d / "userData_ru.dict", ReadFile(d / "userData_en.dict")); },
         "autoplay: the save file userData_ru.dict changed between runs"},
        {"another language's record gone", "2026-12-23", [](const fs::path& d) { fs::remove(d / "userData_ru.dict"); },
         "autoplay: the save file userData_ru.dict disappeared between runs"},
        {"coins the ledger has and the record has not", "2026-12-23",
         [&edit](const fs::path& d) {
             edit(d / AutoplaySession::FILE_NAME, [](nlohmann::json& j) { j["coins"]["en"] = j["coins"]["en"].get<int>() + 100; });
         },
         "autoplay: coins when the main screen shows in en: the game holds "},
        {"stars the ledger has and the record has not", "2026-12-23",
         [&edit](const fs::path& d) {
             edit(d / AutoplaySession::FILE_NAME, [](nlohmann::json& j) { j["stars"]["en"] = j["stars"]["en"].get<int>() + 1; });
         },
         "autoplay: stars when the main screen shows in en: the game holds "},
        {"the day's gift offered a second time", "2026-12-22",
         [&edit](const fs::path& d) {
             edit(d / "preferences.json", [](nlohmann::json& j) { j["strings"].erase("LastGiftDateTime"); });
         },
         "autoplay: the daily gift is offered again on 2026-12-22, where it was collected already"},
        {"no gift on the next day", "2026-12-23",
         [&edit](const fs::path& d) {
             edit(d / "preferences.json",
                  [](nlohmann::json& j) { j["strings"]["LastGiftDateTime"] = "Wednesday, December 23, 2026"; });
         },
         "autoplay: no daily gift is offered on 2026-12-23 (the last was collected on 2026-12-22)"},
        {"the run of days lost", "2026-12-23",
         [&edit](const fs::path& d) { edit(d / "preferences.json", [](nlohmann::json& j) { j["ints"]["DaysCount"] = 0; }); },
         "autoplay: the daily gift on 2026-12-23 counts 0 days in a row, the books 1"},
        {"a damaged session file", "2026-12-23",
         [](const fs::path& d) { WriteFile(d / AutoplaySession::FILE_NAME, "{\"version\": 1, \"runs\": "); },
         "autoplay: the session file autoplay-session.json cannot be read: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder data("autoplay-broken-case-");
        fs::copy(base.Path(), data.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        c.fault(data.Path());
        const std::string sessionBefore = ReadFile(data / AutoplaySession::FILE_NAME);
        const auto [code, errors] = RunSession(data.Path(), {c.day, "en", 1, 22}, logs / "stderr.txt");
        EXPECT_EQ(code, 1);
        EXPECT_EQ(errors.rfind(c.line, 0), 0u) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(ReadFile(data / AutoplaySession::FILE_NAME), sessionBefore) << "a failed run rewrote the session";
    }
}

// The session file keeps what the next run needs, and refuses what it cannot trust.
TEST(AutoplaySession, FileKeepsTheBooksAndRefusesADamagedOne) {
    ScratchFolder data("autoplay-session-file-");
    EXPECT_EQ(AutoplaySession::Load(data.Path()), std::nullopt);
    AutoplaySession s;
    s.runs = 3;
    s.levels = 17;
    s.coins = {{"en", 1230}, {"ru", 0}};
    s.stars = {{"en", 41}, {"ru", 0}};
    s.saves = {{"userData_en.dict", 0x0123456789abcdefull}, {"userData_ru.dict", std::nullopt}};
    s.giftDay = LocalDateTime{2027, 1, 1}.DaysSinceEpoch();
    s.giftStreak = 9;
    s.Save(data.Path());
    const std::optional<AutoplaySession> back = AutoplaySession::Load(data.Path());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->runs, 3);
    EXPECT_EQ(back->levels, 17);
    EXPECT_EQ(back->coins, s.coins);
    EXPECT_EQ(back->stars, s.stars);
    EXPECT_EQ(back->saves, s.saves);
    EXPECT_EQ(back->giftDay, s.giftDay);
    EXPECT_EQ(back->giftStreak, 9);
    EXPECT_EQ(DayText(*back->giftDay), "2027-01-01");

    const char* damaged[] = {
        "", "[]", "{\"version\": 2}",
        R"({"version":1,"runs":1,"levels":1,"coins":{},"saves":{"userData_en.dict":"12"},"gift":{"day":null,"streak":0}})",
        R"({"version":1,"runs":1,"levels":1,"coins":{},"saves":{},"gift":{"day":"2026-02-30","streak":0}})",
        R"({"version":1,"runs":1,"levels":1,"coins":{"en":"many"},"saves":{},"gift":{"day":null,"streak":0}})",
        R"({"version":1,"runs":1,"levels":1,"coins":{},"stars":{"en":"many"},"saves":{},"gift":{"day":null,"streak":0}})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        WriteFile(data / AutoplaySession::FILE_NAME, text);
        EXPECT_THROW(AutoplaySession::Load(data.Path()), std::runtime_error);
    }

    // A session begun before stars counted goes on, with no stars on its books.
    WriteFile(data / AutoplaySession::FILE_NAME,
              R"({"version":1,"runs":1,"levels":1,"coins":{"en":7},"saves":{},"gift":{"day":null,"streak":0}})");
    const std::optional<AutoplaySession> older = AutoplaySession::Load(data.Path());
    ASSERT_TRUE(older);
    EXPECT_EQ(older->coins.at("en"), 7);
    EXPECT_TRUE(older->stars.empty());
}

}  // namespace
