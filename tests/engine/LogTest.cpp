/*
 * Writes lines through Log and compares what a listener hears with what lands in the log file.
 * Log's file, quiet flag and listeners are reached through static calls, so the fixture sets them
 * up before each test and puts them back after it. A test names the file with SetFile, writes, and
 * mostly closes it with an empty path before it reads the folder.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        listener_ = Log::AddListener([this](bool, std::string_view line) { heard_.emplace_back(line); });
    }
    // Runs while the members still exist and also after a failed ASSERT. The listener holds this,
    // so it must go before the fixture does, and the file must be let go before scratch_ removes
    // its folder.
    void TearDown() override {
        Log::RemoveListener(listener_);
        Log::SetFile({});
        Log::SetQuiet(false);
    }
    std::vector<fs::path> Names() const { return NamesIn(dir_); }

    // Must stay above dir_, which is initialised from it: members are built in the order they are
    // declared.
    ScratchFolder scratch_{"engine-log-"};
    const fs::path dir_ = scratch_.Path();
    int listener_ = 0;
    std::vector<std::string> heard_;
};

TEST_F(LogTest, OutsideTextCannotForgeALineOrFloodIt) {
    const fs::path file = dir_ / "game.log";
    Log::SetFile(file);
    // A zip entry name with a line break once wrote a line of its own.
    Log::Error("unexpected entry x\nRemote content: set 16 downloaded");
    // The NUL is added as a char because a string literal turned into a std::string would end at
    // it.
    Log::Info(std::string("bell\a tab\t cr\r nul") + '\0' + " del\x7f esc\x1b[31m, Ünïcödé stays");
    Log::Info(std::string(5000, 'k'));
    Log::SetFile({});
    // Control bytes become visible escapes while UTF-8 letters pass unchanged. The last entry also
    // pins the limit: 5000 bytes with 4000 cut off means MAX_LINE_BYTES is 1000.
    const std::vector<std::string> expected = {
        "unexpected entry x\\nRemote content: set 16 downloaded",
        "bell\\x07 tab\\t cr\\r nul\\x00 del\\x7f esc\\x1b[31m, Ünïcödé stays",
        std::string(Log::MAX_LINE_BYTES, 'k') + " ... (4000 more bytes)",
    };
    EXPECT_EQ(heard_, expected);
    // Only the file carries the "error: " prefix; the listener gets the bare line.
    EXPECT_EQ(ReadFile(file), "error: " + expected[0] + "\n" + expected[1] + "\n" + expected[2] + "\n");
}

TEST_F(LogTest, OnlyARegularFileIsWrittenAndWhatStandsInItsPlaceIsMovedAside) {
    const fs::path file = dir_ / "game.log";
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        // A pipe with no reader once stopped the game at start for good.
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
    };
    for (const Case& c : cases) {
        // Clears what the case before left, or its moved-aside entry would upset the count of two
        // names.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(file);
        Log::SetFile(file);
        Log::Info("after the start");
        Log::SetFile({});
        // symlink_status looks at the entry itself, so a link left in place would not pass for the
        // file it points to.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << c.name;
        EXPECT_EQ(ReadFile(file), "after the start\n") << c.name;
        const std::vector<fs::path> names = Names();
        // An ASSERT, since names[1] is read next. The names are sorted, so "game.log" comes before
        // the longer moved-aside name.
        ASSERT_EQ(names.size(), 2u) << c.name;
        EXPECT_EQ(names[1].string().rfind("game.log.damaged-", 0), 0u) << c.name;
    }
}

TEST_F(LogTest, AFullFileIsRotatedAndOnlyOneOldFileIsKept) {
    const fs::path file = dir_ / "game.log";
    // Leaves the file 9 bytes short of the limit, counting the line break. The temporary stream is
    // flushed and closed at the end of this statement, before Log opens the file.
    std::ofstream(file) << std::string(Log::MAX_FILE_BYTES - 10, 'o') << "\n";
    Log::SetFile(file);
    Log::Info("fills the file past its limit");
    Log::Info("first line of the new file");
    EXPECT_EQ(ReadFile(file), "first line of the new file\n");
    const std::string old = ReadFile(dir_ / "game.log.1");
    // The line that crosses the limit is kept whole in the old file: MAX_FILE_BYTES - 9 + 30
    // bytes, 21 over the limit.
    EXPECT_EQ(old.size(), Log::MAX_FILE_BYTES - 9 + std::string("fills the file past its limit\n").size());
    // Writing on never keeps more than the file and one old one.
    for (int i = 0; i < 3000; ++i)
        Log::Info(std::string(900, 'x'));
    Log::SetFile({});
    EXPECT_EQ(Names(), (std::vector<fs::path>{"game.log", "game.log.1"}));
    EXPECT_LE(fs::file_size(file), Log::MAX_FILE_BYTES + Log::MAX_LINE_BYTES + 100);
}

}  // namespace
