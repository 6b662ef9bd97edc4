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

#include "core/UserData.h"

enum class SaveNotice {
    None,
    RestoredFromBackup,  // the save file was damaged; play goes on from the last good copy
    Lost,                // the save file was damaged and no good copy was left: a new record
    CannotSave,          // a write failed (full disk, read-only folder); the game keeps trying
};

// The record in the file, or in its backup when the file is damaged; nullopt
// when there is none or neither could be read.
std::optional<UserData> ReadUserDataFile(const std::filesystem::path& path);
// True when the file now holds the record.
bool WriteUserDataFile(const std::filesystem::path& path, const UserData& userData);

std::filesystem::path UserDataBackupPath(const std::filesystem::path& path);

// The latest notice not yet shown, and None from then on until a new one.
SaveNotice TakeSaveNotice();
// Whether the latest write failed (a later good write ends it).
bool SaveIsFailing();
// Tests: no notice, no failing write, nothing protected.
void ResetSaveIoForTests();
