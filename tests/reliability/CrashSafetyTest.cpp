// The game killed with SIGKILL at random moments while it plays (the daily
// gift, the sound switch, changes of language: each writes the record or the
// preferences), then started again. After every kill the save files read
// (crossword-save check), the preferences read, nothing was set aside as
// damaged, no save file that existed is gone, and no language's coins are
// below what its file held before: only gifts are taken, so coins only grow.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "RunSupport.h"
#include "core/SaveFile.h"

#if defined(CROSSWORD_GAME) && defined(CROSSWORD_SAVE_TOOL)

namespace {

using namespace Reliability;
using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__)
constexpr int KILLS = 12;   // each run is several times slower under the sanitizers
#else
constexpr int KILLS = 30;
#endif

// Starts the game after a kill: it must reach the main screen.
constexpr const char* RESTART = R"(frames 20
expect-scene MAIN
expect Play interactable
)";

std::string PlayScript() {
    std::string script = "frames 15\ntap GetGift\nexpect DailyRegardPanel inactive\n";
    for (int round = 0; round < 6; ++round) {
        script += "tap SettingsButton\ntap AudioButton\ntap SettingsPanel/Card/Lang_de\nframes 3\n";
        script += "tap SettingsButton\ntap SettingsPanel/Card/Lang_ru\nframes 3\n";
        script += "tap SettingsButton\ntap SettingsPanel/Card/Lang_en\nframes 3\n";
    }
    return script;
}

// Local noon of 22 December 2026 plus `days`.
std::string Day(int days) {
    using namespace std::chrono;
    const year_month_day date{sys_days{2026y / December / 22} + std::chrono::days{days}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT12:00:00", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

pid_t Start(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string program = CROSSWORD_GAME;
        argv.push_back(program.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(CROSSWORD_GAME, argv.data());
        _exit(127);
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool SaveToolAccepts(const fs::path& file) {
    const std::string command = std::string(CROSSWORD_SAVE_TOOL) + " check '" + file.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

class CrashSafetyTest : public ::testing::Test {
protected:
    ScratchFolder scratch{"crash-safety-"};
    fs::path data = scratch / "data";
    std::map<std::string, int32_t> floor;   // save file name -> coins it held

    fs::path Script(const std::string& name, const std::string& text) {
        WriteFile(scratch / name, text);
        return scratch / name;
    }

    // Everything that must hold whenever the game is not running. The save
    // tool reads the files after a kill; after a restart the reader in this
    // process does (the tool is a process of its own, slow under the sanitizers).
    void CheckFiles(const std::string& when, bool withTool = true) {
        SCOPED_TRACE(when);
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
                << entry.path().filename() << " was set aside";
        const std::string prefsText = ReadFile(data / "preferences.json");
        const auto prefs = nlohmann::json::parse(prefsText, nullptr, false);
        ASSERT_TRUE(prefs.is_object()) << "preferences do not read: " << prefsText;
        EXPECT_EQ(prefs.value("strings", nlohmann::json::object()).value("agreementAccepted", ""), "true");
        for (auto& [name, coins] : floor) {
            const fs::path file = data / name;
            ASSERT_TRUE(fs::exists(file)) << name << " is gone";
            if (withTool) {
                EXPECT_TRUE(SaveToolAccepts(file)) << name;
            }
            const auto user = SaveFile::Decode(ReadFile(file));
            ASSERT_TRUE(user.has_value()) << name;
            EXPECT_GE(user->money, coins) << name << " lost coins";
        }
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("userData_", 0) == 0 && entry.path().extension() == ".dict") {
                const auto user = SaveFile::Decode(ReadFile(entry.path()));
                EXPECT_TRUE(user.has_value()) << name << " does not read";
                if (user)
                    floor[name] = std::max(floor[name], user->money);
            }
        }
    }
};

TEST_F(CrashSafetyTest, KilledAtAnyMomentTheGameLosesNothingItSaved) {
    const fs::path play = Script("play.txt", PlayScript());
    const fs::path restart = Script("restart.txt", RESTART);
    ASSERT_EQ(Wait(Start(GameArgs(data, Day(0), Script("first.txt", FIRST_RUN)))), 0);
    CheckFiles("after the first run");

    // One whole run tells how long a run takes, so the kills fall inside one.
    const auto started = Clock::now();
    ASSERT_EQ(Wait(Start(GameArgs(data, Day(1), play))), 0) << "the play script does not run to its end";
    const auto whole = Clock::now() - started;
    CheckFiles("after a whole run");

    std::mt19937 random(20261222);
    std::uniform_int_distribution<int64_t> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(whole).count() * 11 / 10);
    for (int kill = 0; kill < KILLS; ++kill) {
        const int day = 2 + kill;
        const pid_t pid = Start(GameArgs(data, Day(day), play));
        const int64_t at = moment(random);
        std::this_thread::sleep_for(std::chrono::microseconds(at));
        ::kill(pid, SIGKILL);
        Wait(pid);
        const std::string when = "kill " + std::to_string(kill) + " after " + std::to_string(at / 1000) + " ms";
        CheckFiles(when);
        EXPECT_EQ(Wait(Start(GameArgs(data, Day(day), restart))), 0) << when << ": the game does not reach its main screen again";
        CheckFiles(when + ", restarted", false);
        if (HasFailure())
            break;
    }
    EXPECT_GE(floor.size(), 3u) << "the runs never reached the other languages";
}

}  // namespace

#endif
