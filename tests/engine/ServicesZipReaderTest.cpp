// The zip reader of the browser's asset archive, fed well-formed and damaged
// archives. Archives are written by hand here, so a test can make any field
// lie; "deflated" entries go through a stand-in inflater that returns its
// input, so the reader's own checks are what is tested. One test reads an
// archive that libzip wrote, with the native archive as the reference.
#include "engine/services/ZipReader.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Build derives each optional field left unset from `bytes`, so a test alters just the field it
// names. A set crc, size or compressedSize goes into both the local header and the directory, so
// the two copies agree on the lie.
struct HandEntry {
    std::string name;
    std::string bytes;
    uint16_t method = 0;                     // 8: "deflated" by the identity stand-in
    std::optional<uint32_t> crc;             // lies about the bytes when set
    std::optional<uint32_t> size;
    std::optional<uint32_t> compressedSize;
    // Goes into the directory alone; the local header stays where Build really wrote it.
    std::optional<uint32_t> localOffset;
    uint16_t flags = 0;
};

// Zip numbers are little-endian, so the low byte goes first. Bits above the lowest 16 are dropped:
// a longer name or comment would get a wrong length.
void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// Low half first: 0x04034b50 comes out as the bytes 50 4b 03 04.
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// An entry with the fields that should lie set by `change`.
HandEntry Entry(std::string name, std::string bytes, uint16_t method = 0,
                const std::function<void(HandEntry&)>& change = {}) {
    HandEntry e;
    e.name = std::move(name);
    e.bytes = std::move(bytes);
    e.method = method;
    // Calling an empty std::function would throw std::bad_function_call, and plain entries pass
    // none.
    if (change)
        change(e);
    return e;
}

struct HandZip {
    std::vector<HandEntry> entries;
    std::string comment = {};
    std::optional<uint16_t> count = {};            // entries announced by the end record
    std::optional<uint32_t> directoryOffset = {};
};

// Fills two strings in one pass, because the directory must follow the last entry but needs each
// entry's offset. The end record closes the archive. Nothing is checked, so contradictory fields
// go out as given.
std::vector<uint8_t> Build(const HandZip& zip) {
    std::string out, directory;
    for (const HandEntry& e : zip.entries) {
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const auto* data = reinterpret_cast<const uint8_t*>(e.bytes.data());
        const uint32_t crc = e.crc.value_or(ZipCrc32(data, e.bytes.size()));
        const uint32_t size = e.size.value_or(static_cast<uint32_t>(e.bytes.size()));
        const uint32_t packed = e.compressedSize.value_or(static_cast<uint32_t>(e.bytes.size()));
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, e.flags);
        Put16(out, e.method);
        Put32(out, 0);  // time and date
        Put32(out, crc);
        Put32(out, packed);
        Put32(out, size);
        Put16(out, static_cast<uint32_t>(e.name.size()));
        Put16(out, 0);
        out += e.name + e.bytes;

        Put32(directory, 0x02014b50);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, e.flags);
        Put16(directory, e.method);
        Put32(directory, 0);
        Put32(directory, crc);
        Put32(directory, packed);
        Put32(directory, size);
        Put16(directory, static_cast<uint32_t>(e.name.size()));
        Put32(directory, 0);  // extra and comment lengths
        Put32(directory, 0);  // disk, internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, e.localOffset.value_or(offset));
        directory += e.name;
    }
    // Must be worked out before the directory is appended, while `out` holds just the entries.
    const uint32_t directoryOffset = zip.directoryOffset.value_or(static_cast<uint32_t>(out.size()));
    out += directory;
    const uint16_t count = zip.count.value_or(static_cast<uint16_t>(zip.entries.size()));
    Put32(out, 0x06054b50);
    Put32(out, 0);
    Put16(out, count);
    Put16(out, count);
    // Stays the true size even when the count or offset lies, so those cases fail on the one field
    // they change.
    Put32(out, static_cast<uint32_t>(directory.size()));
    Put32(out, directoryOffset);
    Put16(out, static_cast<uint32_t>(zip.comment.size()));
    out += zip.comment;
    return {out.begin(), out.end()};
}

// Ignores the expected size, so a result of the wrong length goes back to the reader, which has to
// notice it itself.
std::vector<uint8_t> Identity(const std::vector<uint8_t>& deflated, uint64_t) {
    return deflated;
}

// The error texts are checked for the name levels7. The default limit of 1048576 bytes lies
// between the sizes 900000 and 2000000 used below, so those two fail at different checks.
ZipReader Open(std::vector<uint8_t> bytes, ZipInflate inflate = Identity, uint64_t maxEntrySize = 1 << 20) {
    return ZipReader(std::make_unique<MemoryZipSource>(std::move(bytes)), "levels7", std::move(inflate), maxEntrySize);
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Gives back the error text, or a text that matches no expected failure if the archive opens. An
// exception of another type is not caught here and fails the test.
std::string OpenFailure(const std::vector<uint8_t>& bytes) {
    try {
        Open(bytes);
    } catch (const AssetArchiveError& e) {
        return e.what();
    }
    return "(opened)";
}

TEST(ZipReaderTest, ReadsStoredAndDeflatedEntriesByExactName) {
    // The picture holds a zero byte, so its length is given; without it the string would end after
    // two bytes. The 29-byte archive comment moves the end record away from the end of the file,
    // and the reader still has to find it.
    HandZip zip{{Entry("assets/content/7/0/en.asset", R"({"words":["CAT"]})"),
                 Entry("assets/content/7/0/pic.jpg", std::string("\xff\xd8\x00jpeg", 7), 8), Entry("empty", "")},
                "a comment after the directory"};
    std::vector<std::pair<size_t, uint64_t>> inflated;
    ZipReader reader = Open(Build(zip), [&](const std::vector<uint8_t>& deflated, uint64_t expected) {
        inflated.emplace_back(deflated.size(), expected);
        return deflated;
    });

    ASSERT_EQ(reader.Entries().size(), 3u);
    EXPECT_EQ(reader.Entries()[1].name, "assets/content/7/0/pic.jpg");
    EXPECT_EQ(Text(reader.Read("assets/content/7/0/en.asset")), R"({"words":["CAT"]})");
    EXPECT_EQ(Text(reader.Read("assets/content/7/0/pic.jpg")), std::string("\xff\xd8\x00jpeg", 7));
    EXPECT_EQ(reader.Read("empty").size(), 0u);
    // Only the deflated entry goes through the inflater, with its stored length and size.
    EXPECT_EQ(inflated, (std::vector<std::pair<size_t, uint64_t>>{{7, 7}}));
    EXPECT_EQ(reader.Find("ASSETS/content/7/0/en.asset"), nullptr);
    // Seven bytes with a zero inside: a comparison that stopped at the zero would wrongly match
    // "empty".
    EXPECT_EQ(reader.Find(std::string("empty\0x", 7)), nullptr);
}

TEST(ZipReaderTest, Crc32MatchesTheZipCheckValue) {
    const std::string text = "123456789";
    EXPECT_EQ(ZipCrc32(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0xCBF43926u);
    // A running value continues over pieces.
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(ZipCrc32(p + 4, 5, ZipCrc32(p, 4)), 0xCBF43926u);
    EXPECT_EQ(ZipCrc32(nullptr, 0), 0u);
}

struct ArchiveCase {
    const char* label;
    std::function<std::vector<uint8_t>()> make;
    const char* failure;  // part of the error text
};

TEST(ZipReaderTest, DamagedArchivesAreRefusedWhenOpened) {
    // Entries of 40 and 39 bytes, a directory of 2 * 51 = 102 bytes at offset 79 and an end record
    // of 22 make 203 bytes; the cases below change this layout.
    const HandZip good{{Entry("a.txt", "alpha"), Entry("b.txt", "beta")}};
    const ArchiveCase cases[] = {
        {"empty file", [] { return std::vector<uint8_t>{}; }, "not a zip archive"},
        {"not a zip", [] { return std::vector<uint8_t>(100, 'x'); }, "not a zip archive"},
        {"end record cut off",
         [&] {
             auto b = Build(good);
             b.resize(b.size() - 5);
             return b;
         },
         "not a zip archive"},
        {"only the first half",
         [&] {
             auto b = Build(good);
             // Keeps 101 bytes: both entries and 22 bytes of the directory, but no end record.
             b.resize(b.size() / 2);
             return b;
         },
         "not a zip archive"},
        {"directory offset past the end",
         [&] {
             HandZip z = good;
             z.directoryOffset = 1000000;
             return Build(z);
         },
         "outside the archive"},
        {"more entries than the directory holds",
         [&] {
             HandZip z = good;
             // 40 records need at least 40 * 46 = 1840 bytes, and the directory has 102.
             z.count = 40;
             return Build(z);
         },
         "too short for its entries"},
        {"directory shifted onto file data",
         [&] {
             HandZip z = good;
             // Bytes 4 to 106 lie inside the archive, so the range passes and the record itself
             // has to look wrong.
             z.directoryOffset = 4;
             return Build(z);
         },
         "damaged directory entry 0"},
        {"local header past the directory",
         [&] {
             HandZip z = good;
             // The directory starts at 79, so no local header can lie at 5000.
             z.entries[1].localOffset = 5000;
             return Build(z);
         },
         "damaged directory entry 1"},
    };
    for (const ArchiveCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string failure = OpenFailure(c.make());
        EXPECT_NE(failure.find("cannot open archive levels7: "), std::string::npos) << failure;
        EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
}

struct EntryCase {
    const char* label;
    HandEntry entry;
    const char* failure;
};

TEST(ZipReaderTest, DamagedEntriesAreRefusedWhenRead) {
    const std::string body = "some bytes of a level";  // 21 bytes
    // In the archive built below, the data of "e" starts at 68 and the directory at 89. A size of
    // 60 ends at 128, still inside the 209 bytes, so comparing with the end of the file alone
    // would miss it. The size 900000 is within the entry limit, but deflate expands at most about
    // 1032 times, which makes roughly 21700 bytes out of 21.
    const EntryCase cases[] = {
        {"bad CRC", Entry("e", body, 0, [](HandEntry& e) { e.crc = 0x12345678u; }), "CRC error"},
        {"bad CRC of a deflated entry", Entry("e", body, 8, [](HandEntry& e) { e.crc = 0x12345678u; }), "CRC error"},
        {"stored size lies upwards", Entry("e", body, 0, [](HandEntry& e) { e.size = 40; }), "21 bytes instead of 40"},
        {"inflated size lies upwards", Entry("e", body, 8, [](HandEntry& e) { e.size = 40; }), "21 bytes instead of 40"},
        {"inflated size lies downwards", Entry("e", body, 8, [](HandEntry& e) { e.size = 3; }), "21 bytes instead of 3"},
        {"larger than the archive", Entry("e", body, 8, [](HandEntry& e) { e.compressedSize = 90000000; }),
         "larger than the archive"},
        {"above the entry limit", Entry("e", body, 8, [](HandEntry& e) { e.size = 2000000; }), "entry too large"},
        {"impossible expansion", Entry("e", body, 8, [](HandEntry& e) { e.size = 900000; }), "impossible size"},
        {"data runs into the directory", Entry("e", body, 0, [](HandEntry& e) { e.size = e.compressedSize = 60; }),
         "runs past the archive"},
        {"local header moved", Entry("e", body, 0, [](HandEntry& e) { e.localOffset = 3; }), "no local header"},
        {"unknown method", Entry("e", body, 12), "compression method 12 is not supported"},
        {"encrypted", Entry("e", body, 0, [](HandEntry& e) { e.flags = 1; }), "encrypted"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Opened outside the try: one damaged entry must not stop the archive from opening. The
        // intact entry in front puts the header of "e" at 37, so the moved offset 3 points into
        // the header of "first".
        ZipReader reader = Open(Build(HandZip{{Entry("first", "ok"), c.entry}}));
        try {
            reader.Read("e");
            ADD_FAILURE() << "read a damaged entry";
        } catch (const AssetArchiveError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("\"e\" in levels7"), std::string::npos) << what;
            EXPECT_NE(what.find(c.failure), std::string::npos) << what;
        }
        // The damage stays with its entry.
        EXPECT_EQ(Text(reader.Read("first")), "ok");
    }
}

TEST(ZipReaderTest, InflaterFailuresAndMissingEntriesAreArchiveErrors) {
    // The inflater throws a plain std::runtime_error; the reader has to turn it into an
    // AssetArchiveError that keeps the text.
    ZipReader reader = Open(Build(HandZip{{Entry("d", "data", 8)}}), [](const std::vector<uint8_t>&, uint64_t)
                                                                    -> std::vector<uint8_t> {
        throw std::runtime_error("invalid deflate data");
    });
    EXPECT_THROW(
        {
            try {
                reader.Read("d");
            } catch (const AssetArchiveError& e) {
                EXPECT_NE(std::string(e.what()).find("invalid deflate data"), std::string::npos);
                // Rethrown so that EXPECT_THROW still sees the type after the text was checked.
                throw;
            }
        },
        AssetArchiveError);
    EXPECT_THROW(reader.Read("missing"), AssetArchiveError);
}

// An archive as the level tool writes it (libzip, deflate) reads entry for entry
// like the native archive: same names, same bytes, CRC checks passing.
TEST(ZipReaderTest, ReadsWhatLibzipWrites) {
    ScratchFolder scratch("zip-reader-");
    const fs::path path = scratch / "levels3";
    const std::vector<std::pair<std::string, std::string>> files = {
        {"assets/content/3/0/en.asset", R"({"level":{"words":["CAT","DOG"]}})"},
        {"assets/content/3/0/pic.jpg", std::string(70000, '\x7f') + "end"},
        {"assets/content/3/1/ru.asset", "\xd0\x9a\xd0\x9e\xd0\xa2"},
    };
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, bytes] : files) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it during zip_close,
        // so `files` has to live until then.
        zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(za), 0);

    AssetArchive native(path);
    // Name of the entry being read. The inflater is not told it, so the loop below sets it before
    // each Read and the lambda sees it by reference.
    std::string current;
    ZipReader reader(std::make_unique<FileZipSource>(path.string()), path.string(),
                     [&](const std::vector<uint8_t>& deflated, uint64_t expected) {
                         EXPECT_LT(deflated.size(), expected);  // really compressed
                         // The native archive supplies the inflated bytes; the reader still checks
                         // what comes back.
                         return native.LoadBytes(current);
                     });
    std::vector<std::string> names;
    for (const ZipReader::Entry& e : reader.Entries())
        names.push_back(e.name);
    EXPECT_EQ(names, native.EntryNames());
    for (const auto& [name, bytes] : files) {
        current = name;
        EXPECT_EQ(Text(reader.Read(name)), bytes) << name;
    }
}

}  // namespace
