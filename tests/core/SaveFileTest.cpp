// Loading and saving on disk: missing, loaded and damaged files, durable
// writes, and the damaged-file rule (moved aside, logged, never destroyed).

#include "SaveFileTestSupport.h"

#include "core/nrbf/NrbfWriter.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

using SaveTest::ReadFile;
using SaveTest::WriteFile;

// A well-formed stream whose root is a class other than UserData.
std::string OtherRoot() {
    // The root id handed to the header is the id of the class record, and that record refers to
    // library 2, so the ids all resolve and the class name is left as the ground for refusal.
    NrbfWriter w;
    w.Header(1);
    w.Library(2, "SomeGame");
    const NrbfWriter::Member members[] = {{"money", NrbfBinaryType::Primitive, NrbfPrimitive::Int32, {}, 0}};
    w.Class(1, "LevelData", members, 2);
    w.Int32(150);
    w.MessageEnd();
    return w.Take();
}

// Gives each test a save path in a directory of its own and collects the error lines logged
// meanwhile. Lines that are not errors are dropped, so a test can count complaints exactly.
class SaveFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        dir_ = fs::temp_directory_path() / ("save-file-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        path_ = dir_ / "userData_en.dict";
        Log::SetQuiet(true);
        listener_ = Log::AddListener([this](bool isError, std::string_view line) {
            if (isError)
                errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does.
        Log::RemoveListener(listener_);
        Log::SetQuiet(false);
        // Cleared here too, because a test that ends early on a failed ASSERT would otherwise hand
        // its fault to the next test.
        SetWriteFaultHook({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    fs::path path_;
    std::vector<std::string> errors_;
    int listener_ = 0;
};

TEST_F(SaveFileTest, MissingFileIsReportedAsMissing) {
    SaveFile::LoadResult r = SaveFile::Load(path_);
    EXPECT_EQ(r.status, SaveFile::Status::Missing);
    EXPECT_FALSE(r.userData);
    // A missing file is an ordinary outcome for the caller, not an error worth a log line.
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SaveFileTest, WrittenRecordLoadsBackWhole) {
    UserData u = SaveTest::Cases()[1].build();
    SaveFile::Write(path_, u);
    SaveFile::LoadResult r = SaveFile::Load(path_);
    ASSERT_EQ(r.status, SaveFile::Status::Loaded);
    ASSERT_TRUE(r.userData);
    EXPECT_TRUE(*r.userData == u);
    // Check answers the other way round from a success flag: no value means readable, a value is
    // the reason for refusal.
    EXPECT_EQ(SaveFile::Check(path_), std::nullopt);
}

TEST_F(SaveFileTest, NullRootCountsAsNoRecordAndStaysInPlace) {
    NrbfWriter w;
    // Root id 0 with no object behind it is the null root. Loading succeeds with an empty
    // userData, so callers must look at both the status and the record.
    w.Header(0);
    w.MessageEnd();
    WriteFile(path_, w.Take());
    SaveFile::LoadResult r = SaveFile::Load(path_);
    EXPECT_EQ(r.status, SaveFile::Status::Loaded);
    EXPECT_FALSE(r.userData);
    EXPECT_TRUE(fs::exists(path_));
}

// Every kind of unreadable file is moved aside under a dated name with its
// bytes intact, logged once, and loading reports it as damaged.
TEST_F(SaveFileTest, DamagedFilesAreMovedAsideAndLogged) {
    std::string good = SaveFile::Encode(SaveTest::NewRecord());
    std::string badRef = good;
    // Byte 0x09 starts an object reference and the next four bytes are its id, low byte first.
    // Adding 1 steps onto that low byte, turning id 4 into 127. The explicit length 5 is needed
    // because the zero bytes would otherwise end the literal.
    badRef[badRef.find(std::string("\x09\x04\0\0\0", 5)) + 1] = '\x7f';  // complectsData points nowhere
    struct Damaged {
        const char* name;
        std::string bytes;
    };
    // The cuts follow the format: the stream header is one type byte and four 4-byte integers, 17
    // bytes in all, and the end record is the single last byte.
    const Damaged cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 17)},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"no end record", good.substr(0, good.size() - 1)},
        {"not the format", "{\"money\": 150}"},
        {"root of another class", OtherRoot()},
        {"reference to a missing object", badRef},
    };
    // A fixed clock makes the dated name predictable: 22 December 2026, 10:15:00 becomes
    // 20261222T101500.
    auto now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 22} + std::chrono::hours{10} + std::chrono::minutes{15};
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        WriteFile(path_, c.bytes);
        SaveFile::LoadResult r = SaveFile::Load(path_, now);
        EXPECT_EQ(r.status, SaveFile::Status::Damaged);
        EXPECT_FALSE(r.reason.empty());
        EXPECT_FALSE(fs::exists(path_));
        // The first 40 characters are 16 of file name, 9 of ".damaged-" and 15 of time. What
        // follows is left open, since files moved in the same second need different endings.
        EXPECT_EQ(r.movedTo.filename().string().substr(0, 40), "userData_en.dict.damaged-20261222T101500");
        EXPECT_TRUE(ReadFile(r.movedTo) == c.bytes);
        // An ASSERT, because the next line indexes the first entry.
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(r.movedTo.string()), std::string::npos);
        EXPECT_TRUE(SaveFile::Check(r.movedTo).has_value());
    }
    // Seven files moved aside at the same second: none overwrote another.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
        kept += entry.path().filename().string().starts_with("userData_en.dict.damaged-");
    EXPECT_EQ(kept, 7);
}

// The fuzz seeds: the class library's files load; the damaged ones (cut,
// bit-flipped, foreign root, garbage) are refused and kept aside intact.
TEST_F(SaveFileTest, FuzzSeedsLoadOrAreKeptAside) {
    fs::path corpus = fs::path(CROSSWORD_SOURCE_DIR) / "tests/fuzz/corpus/save_reader";
    int damaged = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::string bytes = ReadFile(entry.path());
        WriteFile(path_, bytes);
        SaveFile::LoadResult r = SaveFile::Load(path_);
        // A flipped bit may land in a plain value and leave a readable stream, so for those seeds
        // both outcomes are accepted. Other damaged seeds must fail, and seeds without the prefix
        // must load.
        bool mustFail = name.starts_with("damaged-") && !name.starts_with("damaged-flip-");
        if (!name.starts_with("damaged-") || (!mustFail && r.status == SaveFile::Status::Loaded)) {
            EXPECT_EQ(r.status, SaveFile::Status::Loaded);
            EXPECT_TRUE(fs::exists(path_));
            continue;
        }
        ++damaged;
        ASSERT_EQ(r.status, SaveFile::Status::Damaged);
        EXPECT_FALSE(fs::exists(path_));
        EXPECT_TRUE(ReadFile(r.movedTo) == bytes);
        fs::remove(r.movedTo);
    }
    // Guards against a corpus that has lost its damaged seeds, over which the loop would pass
    // without testing a refusal.
    EXPECT_GE(damaged, 12);
}

TEST_F(SaveFileTest, FailedWriteLeavesTheOldFile) {
    UserData old = SaveTest::NewRecord();
    SaveFile::Write(path_, old);
    std::string before = ReadFile(path_);
    // Stands in for a full disk. The exception must reach the caller of Write, and the bytes
    // already at the path must stay as they were.
    SetWriteFaultHook([](const fs::path&) { throw std::system_error(ENOSPC, std::generic_category(), "disk full"); });
    UserData richer = old;
    // The new record has to differ from the old one, 9999 against 150, or the final comparison
    // could not tell which was on disk.
    richer.money = 9999;
    EXPECT_THROW(SaveFile::Write(path_, richer), std::system_error);
    SetWriteFaultHook({});
    EXPECT_EQ(ReadFile(path_), before);
}

TEST_F(SaveFileTest, CheckGivesAOneLineReason) {
    WriteFile(path_, SaveFile::Encode(SaveTest::NewRecord()).substr(0, 300));
    std::optional<std::string> reason = SaveFile::Check(path_);
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->find('\n'), std::string::npos);
    EXPECT_TRUE(fs::exists(path_)) << "check never moves a file";
}

}  // namespace
