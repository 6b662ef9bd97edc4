#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ArchiveEntries.h"
#include "RemoteTestSupport.h"
#include "crossword/LevelArchiveCheck.h"
#include "remote/LevelSetCheck.h"

namespace {

// A copy of the fixture archive of set 15 with `change` applied: it gets each
// entry's name and bytes and may alter the bytes, or return false to leave the
// entry out; `extra` entries are added at the end.
std::filesystem::path Variant(const ScratchFolder& folder, const std::string& name,
                              const std::function<bool(const std::string&, std::string&)>& change,
                              const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    const std::filesystem::path source = REMOTE_FIXTURES / "levels15";
    const std::filesystem::path target = folder / name;
    ArchiveEntries entries;
    for (auto& [entry, bytes] : ReadArchiveEntries(source))
        if (change(entry, bytes))
            entries.emplace_back(entry, std::move(bytes));
    entries.insert(entries.end(), extra.begin(), extra.end());
    WriteArchive(target, entries);
    return target;
}

// The picture with the size in its frame header changed: nothing else of it
// needs to be decoded to know how much memory it would take.
std::string WithFakedSize(std::string jpeg, int width, int height) {
    const size_t frame = jpeg.find("\xFF\xC0");
    if (frame == std::string::npos)
        throw std::logic_error("the fixture picture has no baseline frame header");
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

std::vector<uint8_t> FixturePicture() {
    const std::string bytes = ReadFile(std::filesystem::path(CROSSWORD_SOURCE_DIR) / "tests/remote/fixtures/pictures/level0.jpg");
    return {bytes.begin(), bytes.end()};
}

TEST(LevelSetCheck, RefusesPicturesTooLargeToHoldAndArchivesThatExpandTooFar) {
    ScratchFolder folder;
    const std::string picture = "assets/content/15/7/pic.jpg";
    auto changed = [&](const char* name, std::function<void(const std::string&, std::string&)> change) {
        return Variant(folder, name, [change](const std::string& n, std::string& b) {
            change(n, b);
            return true;
        });
    };
    struct Case {
        const char* name;
        std::filesystem::path archive;
        const char* problem;
    };
    const Case cases[] = {
        // 30000 x 30000 overflowed the row offsets of the picture scaler; 65500 a side took 24 GB.
        {"30000 a side", changed("faked", [&](const std::string& n, std::string& b) {
             if (n == picture) b = WithFakedSize(b, 30000, 30000);
         }), "assets/content/15/7/pic.jpg is 30000 x 30000 pixels, more than 4096 a side"},
        {"wide and flat", changed("wide", [&](const std::string& n, std::string& b) {
             if (n == picture) b = WithFakedSize(b, 65500, 16);
         }), "is 65500 x 16 pixels"},
        {"no frame header", changed("headerless", [&](const std::string& n, std::string& b) {
             if (n == picture) b = std::string("\xFF\xD8\xFF\xE0\x00\x04xx\xFF\xDA", 10);
         }), "assets/content/15/7/pic.jpg is a JPEG picture without a readable size"},
        // A grid padded to megabytes: refused when loaded, without reading it.
        {"an entry too large", changed("large-entry", [&](const std::string& n, std::string& b) {
             if (n == "assets/content/15/2/de.asset") b += std::string(5u << 20, ' ');
         }), "entry too large"},
        // Entries each under the limit that together expand far past a set's size.
        {"a zip bomb", changed("bomb", [&](const std::string& n, std::string& b) {
             if (n.size() > 8 && n.compare(n.size() - 8, 8, "/pic.jpg") == 0) b += std::string(3u << 20, '\0');
         }), "the archive expands to"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = CheckLevelSetArchive(c.archive, 15);
        ASSERT_FALSE(problems.empty()) << c.name;
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << c.name << ": " << problems.front();
    }
    // The fixture's own pictures give their size.
    const auto size = JpegPictureSize(FixturePicture());
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 96);
    EXPECT_EQ(size->height, 96);
}

TEST(LevelSetCheck, AcceptsOnlyAWholeSoundSet) {
    ScratchFolder folder;
    const auto same = [](const std::string&, std::string&) { return true; };
    struct Case {
        const char* name;
        std::filesystem::path archive;
        int32_t set;
        const char* problem;   // a part of the first problem; "" when sound
    };
    const Case cases[] = {
        {"sound", REMOTE_FIXTURES / "levels15", 15, ""},
        {"checked as another set", REMOTE_FIXTURES / "levels15", 16, "assets/content/16/0/pic.jpg is missing"},
        {"a grid missing",
         Variant(folder, "missing", [](const std::string& n, std::string&) { return n != "assets/content/15/3/ru.asset"; }),
         15, "assets/content/15/3/ru.asset is missing"},
        {"the last level missing",
         Variant(folder, "eleven", [](const std::string& n, std::string&) { return n.rfind("assets/content/15/11/", 0) != 0; }),
         15, "assets/content/15/11/pic.jpg is missing"},
        {"a picture that is no JPEG",
         Variant(folder, "picture",
                 [](const std::string& n, std::string& b) {
                     if (n == "assets/content/15/7/pic.jpg")
                         b = "GIF89a";
                     return true;
                 }),
         15, "assets/content/15/7/pic.jpg is not a JPEG picture"},
        {"a damaged grid",
         Variant(folder, "grid",
                 [](const std::string& n, std::string& b) {
                     if (n == "assets/content/15/2/de.asset")
                         b = "{\"rowList\": 7}";
                     return true;
                 }),
         15, "assets/content/15/2/de.asset"},
        {"a stray entry", Variant(folder, "stray", same, {{"run.sh", "#!/bin/sh"}}), 15, "unexpected entry run.sh"},
        {"not a zip file", [&] {
             WriteFile(folder / "text", "<html>maintenance</html>");
             return folder / "text";
         }(), 15, "text"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = CheckLevelSetArchive(c.archive, c.set);
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(problems.empty()) << c.name << ": " << (problems.empty() ? "" : problems.front());
        } else {
            ASSERT_FALSE(problems.empty()) << c.name;
            EXPECT_NE(problems.front().find(c.problem), std::string::npos) << c.name << ": " << problems.front();
        }
    }
}

}  // namespace
