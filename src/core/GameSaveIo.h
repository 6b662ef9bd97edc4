#pragma once
// The hub's two uses of the save file, with the game's failure rules: a file
// that cannot be read as a progress record is set aside (never overwritten);
// a write that fails is logged and leaves the previous file whole. Nothing is
// thrown into the game.
//
// Every good write also goes to a backup beside the file (NAME + ".backup"),
// so the last good record survives when the file is later found damaged: it
// is then read from the backup instead. What the player must know about their
// progress - restored from the backup, lost, or not being saved - is kept as a
// notice that the screens show in the player's language.

#include <filesystem>
#include <optional>
#include <set>

#include "core/UserData.h"

enum class SaveNotice {
    None,
    RestoredFromBackup,  // the save file was damaged; play goes on from the last good copy
    Lost,                // the save file was damaged and no good copy was left: a new record
    CannotSave,          // a write failed (full disk, read-only folder); the game keeps trying
};

// What one run knows about its save files (the hub keeps it).
class SaveIoState {
public:
    // The latest notice not yet shown, and None from then on until a new one.
    SaveNotice TakeNotice();
    // Whether the latest write failed (a later good write ends it).
    bool Failing() const { return failing_; }

private:
    friend std::optional<UserData> ReadUserDataFile(const std::filesystem::path&, SaveIoState&);
    friend bool WriteUserDataFile(const std::filesystem::path&, const UserData&, SaveIoState&);

    // Save files that must not be written this run: a damaged file that could
    // not be moved aside still lies there, and a new record must not replace it.
    std::set<std::filesystem::path> protectedPaths_;
    SaveNotice notice_ = SaveNotice::None;
    bool failing_ = false;
};

// The record in the file, or in its backup when the file is damaged; nullopt
// when there is none or neither could be read.
std::optional<UserData> ReadUserDataFile(const std::filesystem::path& path, SaveIoState& state);
// True when the file now holds the record.
bool WriteUserDataFile(const std::filesystem::path& path, const UserData& userData, SaveIoState& state);
// The same for a file read or written once, outside a run (tools, tests).
std::optional<UserData> ReadUserDataFile(const std::filesystem::path& path);
bool WriteUserDataFile(const std::filesystem::path& path, const UserData& userData);

std::filesystem::path UserDataBackupPath(const std::filesystem::path& path);
