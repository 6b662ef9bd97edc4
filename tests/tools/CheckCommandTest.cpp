/*
 * Drives the check command of the levelpack tool from outside and judges it by exit status and
 * error text. A sound archive of set 0 is built once from the fixture sources and unpacked into
 * name and bytes pairs. Each damage case then changes its own copy of those pairs, zips it again
 * as levels0 in a fresh folder and expects status 1 with a given message. A second test covers
 * files that are refused before their levels matter, and a sound but short set under --complete.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelpackTestSupport.h"
#include "ZipWriter.h"
#include "crossword/LevelArchiveLayout.h"
#include "engine/services/AssetArchive.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The entries of the fixture's levels0, which each case then damages.
std::vector<std::pair<std::string, std::string>> FixtureEntries(const fs::path& archivePath) {
    // Reads through the engine's own archive class, so the pairs hold the unpacked bytes and a
    // case can edit JSON or JPEG data directly.
    AssetArchive archive(archivePath);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& name : archive.EntryNames())
        entries.emplace_back(name, archive.LoadText(name));
    return entries;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// Returns a reference into the vector, so assigning to it or resizing it changes the entry that
// will be zipped. Adding or erasing entries may invalidate it.
std::string& Entry(Entries& entries, const std::string& name) {
    for (auto& [n, bytes] : entries)
        if (n == name)
            return bytes;
    // A name the fixture lacks ends the test with an exception, so a case cannot go on with
    // nothing damaged.
    throw std::logic_error("no entry " + name);
}

// Does nothing when the name is absent; the archive would then stay sound and the case would fail
// on the expected status.
void Erase(Entries& entries, const std::string& name) {
    std::erase_if(entries, [&](const auto& e) { return e.first == name; });
}

// The damage is a plain function pointer, so the lambdas below must not capture anything. The
// message is matched as a substring of the error output.
struct CheckCase {
    const char* name;
    void (*damage)(Entries&);
    const char* message;
};

TEST(CheckCommandTest, FindsEveryKindOfDamage) {
    ScratchFolder built;
    ASSERT_EQ(RunTool({"build", FIXTURE_SOURCES.string(), built.Path().string(), "--sets", "0"}).status, 0);
    // Kept const and copied for each case, so one case's damage cannot leak into the next.
    const Entries sound = FixtureEntries(built / "levels0");
    const CheckCase cases[] = {
        {"missing language", [](Entries& e) { Erase(e, LevelAssetName(0, 1, "de")); },
         "assets/content/0/1/de.asset is missing"},
        {"missing picture", [](Entries& e) { Erase(e, LevelPictureName(0, 2)); }, "assets/content/0/2/pic.jpg is missing"},
        {"picture not a JPEG", [](Entries& e) { Entry(e, LevelPictureName(0, 0)) = "GIF89a"; },
         "assets/content/0/0/pic.jpg is not a JPEG picture"},
        {"damaged asset", [](Entries& e) { Entry(e, LevelAssetName(0, 0, "ru")).resize(40); },
         "assets/content/0/0/ru.asset: not valid JSON"},
        {"grid disagrees with its words",
         [](Entries& e) {
             // The asset is parsed, changed and written back as valid JSON, so the check gets past
             // parsing. Only the level's word list changes; the grid still spells APPLE, which
             // gives the two sides that must disagree.
             json asset = json::parse(Entry(e, LevelAssetName(0, 2, "en")));
             asset["level"]["words"][0]["word"] = "AMPLE";
             Entry(e, LevelAssetName(0, 2, "en")) = asset.dump();
         },
         "assets/content/0/2/en.asset: word 0 spells \"APPLE\" on the grid, its level says \"AMPLE\""},
        {"grid without its level",
         [](Entries& e) {
             // The key stays in the asset with a null value while the grid is untouched, which
             // must count as having no level.
             json asset = json::parse(Entry(e, LevelAssetName(0, 2, "es")));
             asset["level"] = nullptr;
             Entry(e, LevelAssetName(0, 2, "es")) = asset.dump();
         },
         "assets/content/0/2/es.asset: the grid has no level"},
        {"entry of another set", [](Entries& e) { e.emplace_back(LevelPictureName(3, 0), "\xFF\xD8\xFF"); },
         "entry assets/content/3/0/pic.jpg does not belong to set 0"},
        {"stray entry", [](Entries& e) { e.emplace_back("readme.txt", "hello"); }, "unexpected entry readme.txt"},
        // A picture whose header claims more than the game can hold in memory.
        {"picture claiming 30000 a side",
         [](Entries& e) {
             std::string& jpeg = Entry(e, LevelPictureName(0, 1));
             // FF C0 opens the frame header of a baseline JPEG. Two marker bytes, two length bytes
             // and one precision byte come first, so height and width start at offset 5, two bytes
             // each with the high byte first. 0x7530 is 30000, and the entry keeps its length.
             const size_t frame = jpeg.find("\xFF\xC0");
             jpeg.replace(frame + 5, 4, "\x75\x30\x75\x30");
         },
         "assets/content/0/1/pic.jpg is 30000 x 30000 pixels, more than 4096 a side"},
        // Sound entries that together expand far past any level set.
        {"zip bomb",
         [](Entries& e) {
             // Each asset grows by 2 MiB of trailing spaces. JSON allows these, so the contents
             // stay valid and only the expanded size is at issue.
             for (auto& [name, bytes] : e)
                 if (name.ends_with(".asset"))
                     bytes += std::string(2u << 20, ' ');
         },
         "the archive expands to"},
        // A set number past an int once stopped the tool with an exception.
        {"entry number too long", [](Entries& e) { e.emplace_back("assets/content/99999999999/0/pic.jpg", ""); },
         "unexpected entry assets/content/99999999999/0/pic.jpg"},
        // A name with a line break must not print a line of its own.
        {"entry name with a line break", [](Entries& e) { e.emplace_back("x\nlevels0: 3 levels: sound", ""); },
         "unexpected entry x\\nlevels0: 3 levels: sound"},
        {"gap in the levels",
         [](Entries& e) {
             // Level 1 goes completely while level 2 stays, so the check must report the hole and
             // not take level 1 as the end of the set.
             for (std::string_view language : LEVEL_LANGUAGES)
                 Erase(e, LevelAssetName(0, 1, language));
             Erase(e, LevelPictureName(0, 1));
         },
         "assets/content/0/1/en.asset is missing"},
    };
    for (const CheckCase& c : cases) {
        // Adds the case name to each failure reported in this pass of the loop.
        SCOPED_TRACE(c.name);
        Entries entries = sound;
        c.damage(entries);
        ZipWriter zip;
        for (auto& [name, bytes] : entries)
            zip.Add(name, bytes, true);
        ScratchFolder folder;
        // The file must be called levels0, because the command takes the set number from the file
        // name.
        WriteFile(folder / "levels0", zip.Finish());
        ToolRun run = RunTool({"check", (folder / "levels0").string()});
        EXPECT_EQ(run.status, 1);
        // The message has to start from the archive's path, so a run over several archives would
        // show which one is meant.
        EXPECT_NE(run.err.find((folder / "levels0").string() + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(CheckCommandTest, RefusesWhatIsNoLevelArchive) {
    ScratchFolder folder;
    WriteFile(folder / "levels2", "not a zip at all");
    ASSERT_EQ(RunTool({"build", FIXTURE_SOURCES.string(), folder.Path().string(), "--sets", "0"}).status, 0);
    // A copy of a sound archive, so its name is the one thing left to refuse. The levels9 file
    // used below is never written.
    fs::copy_file(folder / "levels0", folder / "set0.zip");
    struct Case {
        std::string path, message;
    };
    const Case cases[] = {
        {(folder / "levels2").string(), "cannot open"},
        {(folder / "levels9").string(), "cannot open"},
        {(folder / "set0.zip").string(), "the file name is not levels followed by the set number"},
    };
    for (const Case& c : cases) {
        ToolRun run = RunTool({"check", c.path});
        EXPECT_EQ(run.status, 1) << c.path;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Fixture sets hold fewer than 12 levels; --complete asks for all of them.
    ToolRun complete = RunTool({"check", "--complete", (folder / "levels0").string()});
    // The archive is complete in itself; the status comes from the level count that --complete
    // adds.
    EXPECT_EQ(complete.status, 1);
    EXPECT_NE(complete.err.find("holds 3 levels, not 12"), std::string::npos) << complete.err;
}

}  // namespace
