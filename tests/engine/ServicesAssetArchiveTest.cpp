/*
 * Writes small zip files with libzip and reads them back through AssetArchive, to pin down what a
 * load returns and how a failure is reported. The fixture gives each test a folder to build its
 * archives in, and the archive is then opened by path. For damaged input, a finished archive is
 * read into a string, cut or altered at offsets set by the zip format, and written out again
 * before opening. Failures must arrive as AssetArchiveError, with the file or entry named in the
 * text where a test checks it.
 */
#include "engine/services/AssetArchive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

#include "engine/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name;
    std::string bytes;
    bool stored = false;  // no compression, so the bytes sit in the file as they are
};

// Returns void because the ASSERT macros need it. A failed one leaves only this function, and the
// calling test goes on.
void MakeZip(const fs::path& path, const std::vector<Entry>& entries) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const Entry& e : entries) {
        // The final 0 leaves the buffer with the caller, and libzip reads it only in zip_close.
        // The entries must therefore stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
        ASSERT_NE(src, nullptr);
        zip_int64_t index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        zip_set_file_compression(za, static_cast<zip_uint64_t>(index),
                                 e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // The compressing and writing happen here, so a full disk or a bad source shows up now and not
    // when the entry was added.
    ASSERT_EQ(zip_close(za), 0);
}

// Offset of the first central-directory record of a zip held in memory.
size_t CentralRecord(const std::string& zip) {
    // Local headers begin PK 03 04, so this finds the directory as long as no entry's data holds
    // the same four bytes. EXPECT is used because ASSERT cannot return from a function with a
    // result.
    size_t at = zip.find(std::string("PK\x01\x02", 4));
    EXPECT_NE(at, std::string::npos);
    return at;
}

// Zip fields are little-endian: 0x12345678 is written as 78 56 34 12. Four bytes must exist from
// at onwards.
void PutU32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

class AssetArchiveTest : public ::testing::Test {
protected:
    // Each call rewrites the same file from scratch, so a test that needs two different archives
    // at once must pick another path.
    fs::path MakeLevelSet() {
        fs::path path = dir_ / "levels3";
        MakeZip(path, {
            {"assets/content/3/0/en.asset", R"({"level":{"words":["CAT","DOG"]}})"},
            {"assets/content/3/0/ru.asset", "{\"level\":{\"words\":[\"\xd0\x9a\xd0\x9e\xd0\xa2\"]}}"},
            {"assets/content/3/0/pic.jpg", std::string("\xff\xd8\xff\x00jpeg\x00body", 13), true},
            {"notes.txt", std::string(100000, 'a')},
        });
        return path;
    }

    // Must stay above dir_, which is initialised from it; members are built in order of
    // declaration.
    ScratchFolder scratch_{"services-archive-"};
    const fs::path dir_ = scratch_.Path();
};

TEST_F(AssetArchiveTest, LoadsEntriesAsBytesTextAndJson) {
    AssetArchive archive(MakeLevelSet());
    EXPECT_TRUE(archive.IsLoaded());
    EXPECT_TRUE(archive.HasEntry("assets/content/3/0/pic.jpg"));
    EXPECT_FALSE(archive.HasEntry("assets/content/3/0/PIC.JPG"));  // names are exact
    // A folder that is only the start of other names is not an entry.
    EXPECT_FALSE(archive.HasEntry("assets/content/3/0"));
    EXPECT_FALSE(archive.HasEntry(std::string("notes.txt\0.jpg", 14)));  // no cut at a NUL byte

    std::vector<uint8_t> pic = archive.LoadBytes("assets/content/3/0/pic.jpg");
    // The picture holds a zero byte, so both sides are built with their lengths; a load that
    // stopped at the zero would come back short.
    EXPECT_EQ(std::string(pic.begin(), pic.end()), std::string("\xff\xd8\xff\x00jpeg\x00body", 13));
    EXPECT_EQ(archive.LoadText("notes.txt"), std::string(100000, 'a'));  // deflated entry
    EXPECT_EQ(archive.LoadJson("assets/content/3/0/en.asset")["level"]["words"][1], "DOG");
    EXPECT_EQ(archive.LoadJson("assets/content/3/0/ru.asset")["level"]["words"][0],
              "\xd0\x9a\xd0\x9e\xd0\xa2");
    EXPECT_EQ(archive.EntryNames().size(), 4u);
}

TEST_F(AssetArchiveTest, MissingEntryNamesTheEntry) {
    AssetArchive archive(MakeLevelSet());
    try {
        archive.LoadBytes("assets/content/3/7/pic.jpg");
        // Reached only if the load did not throw. FAIL returns from the test and is not an
        // exception, so the catch below does not swallow it.
        FAIL() << "no exception";
    } catch (const AssetArchiveError& e) {
        EXPECT_NE(std::string(e.what()).find("assets/content/3/7/pic.jpg"), std::string::npos) << e.what();
    }
    EXPECT_THROW(archive.LoadJson("assets/content/3/0/de.asset"), AssetArchiveError);
    // The archive is still usable after a failed load.
    EXPECT_EQ(archive.LoadJson("assets/content/3/0/en.asset")["level"]["words"][0], "CAT");
}

TEST_F(AssetArchiveTest, EntryThatIsNotJsonThrowsArchiveError) {
    fs::path path = dir_ / "bad-json";
    // The brackets are never closed. The parser's own error must come out as AssetArchiveError, so
    // callers need only one catch.
    MakeZip(path, {{"a.asset", "{\"level\": [1, 2"}});
    AssetArchive archive(path);
    EXPECT_THROW(archive.LoadJson("a.asset"), AssetArchiveError);
}

TEST_F(AssetArchiveTest, FilesThatAreNotArchivesFailToOpenNamingThePath) {
    std::string good = ReadFile(MakeLevelSet());
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> make;
    };
    // Both cut files lose part or all of the end record, 22 bytes at the very end, without which
    // the directory cannot be located. The missing case creates nothing on purpose.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}},
        {"empty", [](const fs::path& p) { WriteFile(p, ""); }},
        {"text", [](const fs::path& p) { WriteFile(p, "this is not a zip file at all"); }},
        {"truncated", [&](const fs::path& p) { WriteFile(p, good.substr(0, good.size() / 2)); }},
        {"tail cut", [&](const fs::path& p) { WriteFile(p, good.substr(0, good.size() - 10)); }},
        {"folder", [](const fs::path& p) { fs::create_directories(p); }},
    };
    for (const Case& c : cases) {
        fs::path path = dir_ / (std::string("case-") + c.label);
        c.make(path);
        try {
            // The constructor itself must throw; an archive that opened and failed only at the
            // first load would count as a failure here.
            AssetArchive archive(path);
            ADD_FAILURE() << c.label << ": opened";
        } catch (const AssetArchiveError& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << c.label << ": " << e.what();
        }
    }
}

TEST_F(AssetArchiveTest, DamagedEntriesAreRefusedWithoutHugeAllocations) {
    fs::path path = dir_ / "levels3";
    const std::string text(5000, 'x');
    const std::string stored = "0123456789";
    MakeZip(path, {{"text.txt", text}, {"raw.bin", stored, true}});
    const std::string good = ReadFile(path);
    const size_t record1 = CentralRecord(good);
    // Searches past the first signature for the second record. Records follow the order of adding,
    // so record1 is text.txt and record2 is raw.bin.
    const size_t record2 = good.find(std::string("PK\x01\x02", 4), record1 + 4);
    ASSERT_NE(record2, std::string::npos);

    struct Case {
        const char* label;
        std::string entry;
        std::function<void(std::string&)> damage;
        uint64_t limit = AssetArchive::DEFAULT_MAX_ENTRY_SIZE;
    };
    // In a central record the checksum is at +16, the compressed size at +20 and the full size at
    // +24. The limit of ~0 rules out the size limit as the reason for refusal: deflate expands
    // about 1032 times at best, so a few dozen bytes cannot become 2 GB. The last case is
    // undamaged, but 5000 bytes exceed its limit of 4096.
    const Case cases[] = {
        // The deflated stream of the first entry starts after its local header (30 bytes + name).
        {"flipped data byte", "text.txt", [&](std::string& z) { z[30 + 8 + 2] ^= 0x55; }},
        {"wrong checksum", "raw.bin", [&](std::string& z) { PutU32(z, record2 + 16, 0x12345678); }},
        {"claims 2 GB", "text.txt", [&](std::string& z) { PutU32(z, record1 + 24, 0x7fffffff); }},
        {"claims more than deflate can make", "text.txt",
         [&](std::string& z) { PutU32(z, record1 + 24, 0x7fffffff); }, ~0ull},
        {"claims fewer bytes than it holds", "raw.bin", [&](std::string& z) { PutU32(z, record2 + 24, 4); }},
        {"compressed size past the end", "raw.bin", [&](std::string& z) { PutU32(z, record2 + 20, 0x7fffff00); }},
        {"above the entry limit", "text.txt", [](std::string&) {}, 4096},
    };
    for (const Case& c : cases) {
        // Starts from the good bytes each time, so a case carries only its own damage.
        std::string damaged = good;
        c.damage(damaged);
        fs::path copy = dir_ / "damaged";
        WriteFile(copy, damaged);
        try {
            AssetArchive archive(copy, c.limit);
            // The inner try covers loading, where the message must name the entry. The outer one
            // accepts a refusal at opening, when no entry has been asked for yet.
            try {
                std::vector<uint8_t> bytes = archive.LoadBytes(c.entry);
                // ADD_FAILURE does not return, so the remaining cases still run.
                ADD_FAILURE() << c.label << ": loaded " << bytes.size() << " bytes";
            } catch (const AssetArchiveError& e) {
                EXPECT_NE(std::string(e.what()).find(c.entry), std::string::npos) << c.label << ": " << e.what();
            }
        } catch (const AssetArchiveError&) {
            // Refusing the whole archive is just as sound.
        }
    }
}

TEST_F(AssetArchiveTest, UnloadKeepsLoadedCopiesAndRefusesFurtherLoads) {
    AssetArchive archive(MakeLevelSet());
    std::vector<uint8_t> pic = archive.LoadBytes("assets/content/3/0/pic.jpg");
    archive.Unload();
    // A second unload must do no harm.
    archive.Unload();
    EXPECT_FALSE(archive.IsLoaded());
    EXPECT_FALSE(archive.HasEntry("assets/content/3/0/pic.jpg"));
    EXPECT_THROW(archive.LoadBytes("assets/content/3/0/pic.jpg"), AssetArchiveError);
    // The loaded bytes belong to the caller and outlive the archive's hold on the file.
    EXPECT_EQ(pic.size(), 13u);

    // A moved-from archive holds nothing; the new owner reads on.
    AssetArchive first(MakeLevelSet());
    AssetArchive second = std::move(first);
    EXPECT_FALSE(first.IsLoaded());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(second.LoadJson("assets/content/3/0/en.asset")["level"]["words"][0], "CAT");
}

}  // namespace
