/*
 * Checks that preferences survive restarts, crashes, damaged files and failing writes. A restart
 * is played by opening a second FilePreferences on the same path, which sees nothing but what
 * reached the disk. The fixture collects error lines from the log, so a test can demand one
 * complaint or none. Damage and crashes are staged by writing files into the scratch folder before
 * the object is made, because the constructor is what reads, cleans up and moves files aside.
 */
#include "engine/services/FilePreferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // Listeners receive lines in quiet mode too, and the error counts in the tests rest on
        // that.
        listener_ = Log::AddListener([this](bool isError, std::string_view line) {
            if (isError)
                errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        // The fault hook is shared by the whole process. Clearing it here covers a test that ended
        // early at an ASSERT; otherwise the writes of later tests would fail.
        SetWriteFaultHook({});
        Log::RemoveListener(listener_);
        Log::SetQuiet(false);
    }

    // What a game that ran before left in the folder.
    void StoreEarlierValues() {
        // No Save is needed before the object goes, since each setter writes the file itself.
        FilePreferences earlier(path_);
        earlier.SetString("lang", "ru");
        earlier.SetInt("langNumber", 1);
        earlier.SetString("agreementAccepted", "true");
    }

    ScratchFolder scratch_{"services-prefs-"};
    const fs::path dir_ = scratch_.Path();
    // Built from dir_, which is built from scratch_, so these three must keep their order.
    const fs::path path_ = dir_ / FilePreferences::FILE_NAME;
    int listener_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(PreferencesTest, WhatIsNoPreferencesFileIsMovedAsideWithoutBeingRead) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*make)(const fs::path&);
        const char* reason;
    };
    // The huge file is created empty and then stretched to 1u << 30 bytes, 1 GiB, without writing
    // that much data. The last case puts 5000 open brackets under "strings", valid JSON that a
    // recursive parser could run out of stack on.
    const Case cases[] = {
        // A pipe hung the game for ever, /dev/zero and a 1 GB file read on for
        // over a minute, a folder stopped the game from starting.
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "not a regular file"},
        {"huge file", [](const fs::path& p) { fs::resize_file((WriteFile(p, ""), p), 1u << 30); }, "larger than"},
        {"nested too deep",
         [](const fs::path& p) { WriteFile(p, "{\"strings\":" + std::string(5000, '[') + std::string(5000, ']') + "}"); },
         "nested deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes what the previous case left set aside.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        errors_.clear();
        c.make(path_);
        FilePreferences prefs(path_);
        EXPECT_FALSE(prefs.HasKey("lang"));
        EXPECT_FALSE(prefs.DamagedCopy().empty());
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(c.reason), std::string::npos) << errors_[0];
        // The game goes on with a real file in its place.
        prefs.SetString("lang", "de");
        // A fresh reader proves that the value went to the file and is not just in memory.
        EXPECT_EQ(FilePreferences(path_).GetString("lang", ""), "de");
    }
}

TEST_F(PreferencesTest, EveryChangeIsOnDiskWhenTheCallReturns) {
    FilePreferences prefs(path_);
    EXPECT_FALSE(prefs.HasKey("lang"));
    EXPECT_EQ(prefs.GetString("lang", "none"), "none");
    EXPECT_EQ(prefs.GetInt("DaysCount"), 0);

    prefs.SetString("lang", "ua");
    prefs.SetInt("langNumber", 3);
    // The lowest int, written as a sum because 2147483648 does not fit an int before the minus is
    // applied.
    prefs.SetInt("DaysCount", -2147483647 - 1);
    prefs.SetString("LastGiftDateTime", "Tuesday, December 22, 2026");
    prefs.SetString("word", "\xd2\x90\xd0\x84\xd0\x86\xd0\x87");  // Ґ Є І Ї
    prefs.SetString("empty", "");
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");

    // No Save: a second reader (the next start of the game) sees everything.
    FilePreferences again(path_);
    EXPECT_EQ(again.GetString("lang"), "ua");
    EXPECT_EQ(again.GetInt("langNumber"), 3);
    // A default other than the stored value shows that the number was really read.
    EXPECT_EQ(again.GetInt("DaysCount", 5), -2147483647 - 1);
    EXPECT_EQ(again.GetString("LastGiftDateTime"), "Tuesday, December 22, 2026");
    EXPECT_EQ(again.GetString("word"), "\xd2\x90\xd0\x84\xd0\x86\xd0\x87");
    EXPECT_TRUE(again.HasKey("empty"));
    // A stored empty string is a value, so the default must not replace it.
    EXPECT_EQ(again.GetString("empty", "default"), "");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_TRUE(errors_.empty());

    again.DeleteAll();
    // DeleteAll is on disk at once too, like the single changes.
    EXPECT_FALSE(FilePreferences(path_).HasKey("lang"));
}

TEST_F(PreferencesTest, AKeyHoldsOneKindAndTheOtherKindReadsAsDefault) {
    MemoryPreferences prefs;
    // Setting a key as the other kind replaces it: after the string "7" is stored the int 7 is
    // gone, and the text is not converted to a number.
    prefs.SetInt("k", 7);
    EXPECT_EQ(prefs.GetString("k", "d"), "d");
    prefs.SetString("k", "7");
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetString("k"), "7");

    // Bytes that are not UTF-8 would make the file unwritable; they are replaced.
    FilePreferences file(path_);
    // The literal is split because \xffb would be read as one hex escape. The three bytes expected
    // below are the UTF-8 form of U+FFFD, the replacement character.
    file.SetString("bad", std::string("a\xff" "b", 3));
    // The replacement shows in memory at once, so the running game and the next start see the same
    // text.
    EXPECT_EQ(file.GetString("bad"), "a\xef\xbf\xbd" "b");
    EXPECT_EQ(FilePreferences(path_).GetString("bad"), "a\xef\xbf\xbd" "b");
}

TEST_F(PreferencesTest, CrashBetweenWriteAndRenameKeepsTheLastCompleteValues) {
    StoreEarlierValues();
    // The crashed write got as far as a complete temporary file.
    WriteFile(dir_ / "preferences.json.tmp-99999", R"({"strings":{"lang":"de"},"ints":{"langNumber":2}})");
    WriteFile(dir_ / "preferences.json.tmp-1", R"({"strin)");

    FilePreferences prefs(path_);
    EXPECT_EQ(prefs.GetString("lang"), "ru");
    EXPECT_EQ(prefs.GetInt("langNumber"), 1);
    // Opening removes the leftover temporaries, whatever process number they carry. The complete
    // one is not taken over either, although its JSON is valid, because it was not renamed into
    // place.
    EXPECT_EQ(NamesIn(dir_), std::vector<fs::path>{"preferences.json"});
    EXPECT_TRUE(errors_.empty());

    // The first write ever crashed: only a temporary, no main file.
    fs::remove(path_);
    WriteFile(dir_ / "preferences.json.tmp-5", R"({"strings":{"lang":"de"}})");
    FilePreferences fresh(path_);
    EXPECT_FALSE(fresh.HasKey("lang"));
    // Opening a folder without preferences creates no file; the first change does that.
    EXPECT_TRUE(NamesIn(dir_).empty());
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndDefaultsAreUsed) {
    // One wrong entry is enough to refuse the whole file. The big numbers would otherwise turn
    // into believable values: cut to 32 bits, 4294967296 becomes 0 and 18446744073709551615
    // becomes -1. The last case holds one key in both kinds, which the setters cannot produce.
    const std::string cases[] = {
        "",
        "{\"strings\":{\"lang\":\"ru\"},\"ints\":{\"langNum",  // cut short
        std::string("\0\0\0\0\0\0\0\0", 8),                     // zeroed blocks after a power cut
        "[1, 2, 3]",
        R"({"strings": ["lang"]})",
        R"({"strings": {"lang": 5}})",
        R"({"ints": {"DaysCount": "3"}})",
        R"({"ints": {"DaysCount": 2.5}})",
        R"({"ints": {"DaysCount": 4294967296}})",
        R"({"ints": {"DaysCount": 18446744073709551615}})",
        R"({"strings": {"k": "a"}, "ints": {"k": 1}})",
    };
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        errors_.clear();
        WriteFile(path_, damaged);

        FilePreferences prefs(path_);
        // The file that was cut short still had a readable "lang", so this also shows that no half
        // of a damaged file is used.
        EXPECT_FALSE(prefs.HasKey("lang"));
        EXPECT_EQ(prefs.GetInt("DaysCount", 9), 9);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("kept aside"), std::string::npos) << errors_[0];

        // The damaged bytes survive beside the fresh file, untouched by later writes.
        ASSERT_FALSE(prefs.DamagedCopy().empty());
        EXPECT_EQ(prefs.DamagedCopy().parent_path(), dir_);
        // rfind with position 0 can match at the start alone, so this tests the prefix.
        EXPECT_EQ(prefs.DamagedCopy().filename().string().rfind("preferences.json.damaged-", 0), 0u);
        prefs.SetString("lang", "en");
        // Compared after a write, to show that the copy is a file of its own.
        EXPECT_EQ(ReadFile(prefs.DamagedCopy()), damaged);
        EXPECT_EQ(FilePreferences(path_).GetString("lang"), "en");
    }
}

TEST_F(PreferencesTest, TwoDamagedFilesInOneSecondAreBothKept) {
    WriteFile(path_, "first damage");
    // The path is copied out, since the temporary is gone at the end of the statement.
    fs::path first = FilePreferences(path_).DamagedCopy();
    WriteFile(path_, "second damage");
    fs::path second = FilePreferences(path_).DamagedCopy();
    // Both openings normally fall within one second, so a name made of the time alone would let
    // the second copy overwrite the first.
    ASSERT_NE(first, second);
    EXPECT_EQ(ReadFile(first), "first damage");
    EXPECT_EQ(ReadFile(second), "second damage");
}

TEST_F(PreferencesTest, FailedWriteKeepsTheOldFileAndIsRetried) {
    StoreEarlierValues();
    FilePreferences prefs(path_);
    // Acts as a full disk: the write is stopped by an exception.
    SetWriteFaultHook([](const fs::path& path) {
        throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "cannot write " + path.string());
    });
    prefs.SetString("lang", "es");  // must not throw into the game
    prefs.SetInt("langNumber", 4);
    EXPECT_EQ(prefs.GetString("lang"), "es");  // in effect for this run
    // One error for each of the two changes: the second setter tries to write again although the
    // first attempt failed.
    EXPECT_EQ(errors_.size(), 2u);
    EXPECT_NE(errors_.at(0).find("Preferences not saved"), std::string::npos);
    // Save tells of the failure by its result and does not throw.
    EXPECT_FALSE(prefs.Save());

    // Nothing of the failed writes reached the disk: the old values are whole.
    FilePreferences onDisk(path_);
    // Read while the fault is still in place, since opening an intact file needs no write.
    EXPECT_EQ(onDisk.GetString("lang"), "ru");
    EXPECT_EQ(onDisk.GetInt("langNumber"), 1);
    EXPECT_EQ(onDisk.GetString("agreementAccepted"), "true");

    SetWriteFaultHook({});
    // No setter is called again: Save writes the values that were kept in memory.
    EXPECT_TRUE(prefs.Save());
    FilePreferences retried(path_);
    EXPECT_EQ(retried.GetString("lang"), "es");
    EXPECT_EQ(retried.GetInt("langNumber"), 4);
}

TEST_F(PreferencesTest, MissingFolderIsCreated) {
    // Neither new nor folder exists yet, so more than one level has to be made.
    FilePreferences prefs(dir_ / "new" / "folder" / FilePreferences::FILE_NAME);
    prefs.SetInt("DaysCount", 2);
    EXPECT_EQ(FilePreferences(dir_ / "new" / "folder" / FilePreferences::FILE_NAME).GetInt("DaysCount"), 2);
}

}  // namespace
