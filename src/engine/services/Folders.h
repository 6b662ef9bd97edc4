#pragma once
// The game's two folders. The streaming-assets folder holds the installed
// game's content (the shipped level archives, fonts, sounds); the app is told
// where it is. The persistent data folder holds what the player's device keeps
// (preferences, save files, downloaded level archives, the log); by default it
// is "crossword-game" in the XDG data home ($XDG_DATA_HOME, or
// ~/.local/share), --data-dir replaces it, and it is created when missing. Both
// paths are absolute and carry no trailing slash, so "folder + "/levels3"" and
// a path join give the same file.

#include <filesystem>
#include <functional>
#include <string>

class Folders {
public:
    static constexpr const char* APP_FOLDER_NAME = "crossword-game";
    // Reads one environment variable; nullptr when it is not set.
    using Environment = std::function<const char*(const char*)>;

    Folders(const std::filesystem::path& streamingAssets, const std::filesystem::path& persistentData);

    // The folders of a run: the persistent data folder is dataDirOverride when
    // it is not empty, else the default one; it is created when missing. Throws
    // std::system_error naming the folder when it cannot be created or is not a
    // folder.
    static Folders Prepare(const std::filesystem::path& streamingAssets,
                           const std::filesystem::path& dataDirOverride = {},
                           const Environment& environment = nullptr);

    // $XDG_DATA_HOME/crossword-game when that is an absolute path, else
    // $HOME/.local/share/crossword-game (the home folder from the user database
    // when HOME is unset). Throws std::runtime_error when no home is known.
    static std::filesystem::path DefaultPersistentDataFolder(const Environment& environment = nullptr);

    const std::string& StreamingAssetsPath() const { return streamingAssets_; }
    const std::string& PersistentDataPath() const { return persistentData_; }

private:
    std::string streamingAssets_;
    std::string persistentData_;
};
