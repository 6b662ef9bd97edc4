#pragma once
// Preferences kept in one JSON file of the persistent data folder (the format
// is described in docs/services.md). The file is read once when the object is
// made; every change rewrites it atomically before the call returns, so a crash
// at any moment leaves either the old values or the new ones. A file that
// cannot be understood, is larger than MAX_FILE_BYTES or is not a regular file
// (a pipe, a folder) is renamed aside with a ".damaged-<time>" suffix, one
// error line is logged and the defaults are used; temporary files left by a
// crash in the middle of a write are removed. A write that fails (disk full,
// read-only folder) is logged; the new value stays in effect in memory and the
// next change or Save writes everything again.

#include <filesystem>

#include "engine/services/MemoryPreferences.h"

class FilePreferences : public MemoryPreferences {
public:
    static constexpr const char* FILE_NAME = "preferences.json";
    // The game's preferences take a few hundred bytes; a larger file is not theirs.
    static constexpr size_t MAX_FILE_BYTES = 1u << 20;

    explicit FilePreferences(std::filesystem::path path);

    bool Save() override;
    const std::filesystem::path& Path() const { return path_; }
    // The file a damaged copy was renamed to while loading, or empty.
    const std::filesystem::path& DamagedCopy() const { return damagedCopy_; }

protected:
    void Changed() override;

private:
    void Load();
    void KeepAside(const std::string& reason);
    void RemoveStaleTemporaries() const;

    std::filesystem::path path_;
    std::filesystem::path damagedCopy_;
};
