#pragma once
// The hub's two uses of the save file, with the game's failure rules: a file
// that cannot be read as a progress record is set aside (never overwritten)
// and reads as none, so start-up makes a new record; a write that fails is
// logged and leaves the previous file whole. Nothing is thrown into the game.

#include <filesystem>
#include <optional>

#include "core/UserData.h"

// The record in the file; nullopt when there is none or it was set aside.
std::optional<UserData> ReadUserDataFile(const std::filesystem::path& path);
// True when the file now holds the record.
bool WriteUserDataFile(const std::filesystem::path& path, const UserData& userData);
