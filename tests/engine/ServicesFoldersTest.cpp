/*
 * Checks how the data and asset folders are chosen, made absolute and created. The environment is
 * passed in as a function, so the rules are tested with made-up variables and the real ones stay
 * untouched. The default folder is worked out first on its own, then Prepare is run against a
 * scratch folder to see what really appears on disk.
 */
#include "engine/services/Folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// The closure owns the map, and the pointers it returns point into that map, so they are valid as
// long as the closure lives. An absent name gives nullptr while a variable set to nothing gives an
// empty string, and the cases below need that difference.
Folders::Environment Env(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(FoldersTest, DefaultDataFolderFollowsTheXdgRules) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, and the path is then built from HOME.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/p"}}, "/xdg/data/crossword-game"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/crossword-game"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/crossword-game"},
        {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/p"}}, "/home/p/.local/share/crossword-game"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Folders::DefaultPersistentDataFolder(Env(c.env)), fs::path(c.expected));

    // Without HOME the user database still knows a home (or the error says what to do).
    try {
        // The result depends on the machine: an account with a home folder gives a path, one
        // without it an exception. Both outcomes are accepted.
        fs::path fromDatabase = Folders::DefaultPersistentDataFolder(Env({}));
        EXPECT_EQ(fromDatabase.filename(), "crossword-game");
        EXPECT_TRUE(fromDatabase.is_absolute());
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos);
    }
}

class FoldersPrepareTest : public ::testing::Test {
protected:
    // Must stay above dir_, which is initialised from it; members are initialised in the order of
    // their declaration.
    ScratchFolder scratch_{"services-folders-"};
    const fs::path dir_ = scratch_.Path();
};

TEST_F(FoldersPrepareTest, CreatesTheDataFolderAndGivesPathsWithoutTrailingSlash) {
    // The given data folder wins over the environment, so the HOME that does not exist does no
    // harm.
    Folders folders = Folders::Prepare(dir_ / "assets/", dir_ / "data" / "nested/",
                                       Env({{"HOME", "/nonexistent"}}));
    EXPECT_TRUE(fs::is_directory(dir_ / "data" / "nested"));
    EXPECT_EQ(folders.PersistentDataPath(), (dir_ / "data" / "nested").string());
    EXPECT_EQ(folders.StreamingAssetsPath(), (dir_ / "assets").string());
    // Joining with a plain "/" must give the same path as the path operator, which a trailing
    // slash in the folder would put at risk.
    EXPECT_EQ(fs::path(folders.PersistentDataPath() + "/levels3"),
              fs::path(folders.PersistentDataPath()) / "levels3");

    // Without an override the XDG data home is used and made.
    Folders xdg = Folders::Prepare(dir_ / "assets", {}, Env({{"XDG_DATA_HOME", (dir_ / "xdg").string()}}));
    // An empty override means none. The game's own folder name is added to the XDG value, whereas
    // an override is used as given.
    EXPECT_EQ(xdg.PersistentDataPath(), (dir_ / "xdg" / "crossword-game").string());
    EXPECT_TRUE(fs::is_directory(dir_ / "xdg" / "crossword-game"));
}

TEST_F(FoldersPrepareTest, RelativeFoldersBecomeAbsolute) {
    // The constructor resolves the .. as well: data/../data2 becomes data2 below the working
    // folder.
    Folders folders(fs::path("assets"), fs::path("data/../data2"));
    EXPECT_EQ(folders.StreamingAssetsPath(), (fs::current_path() / "assets").string());
    EXPECT_EQ(folders.PersistentDataPath(), (fs::current_path() / "data2").string());
}

TEST_F(FoldersPrepareTest, ADataFolderThatCannotBeAFolderIsAnErrorNamingIt) {
    std::ofstream(dir_ / "file") << "x";
    // The first path is a regular file, the second would need a folder inside that file.
    for (const fs::path& bad : {dir_ / "file", dir_ / "file" / "below"}) {
        try {
            Folders::Prepare(dir_, bad);
            // Reached when Prepare did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << bad;
        } catch (const std::system_error& e) {
            EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
