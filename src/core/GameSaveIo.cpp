#include "core/GameSaveIo.h"

#include <fstream>
#include <set>
#include <system_error>

#include "core/SaveFile.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

// The backup's record; nullopt when it is missing, damaged (it is then moved
// aside like the file) or holds no record.
std::optional<UserData> ReadBackup(const std::filesystem::path& path) {
    try {
        SaveFile::LoadResult backup = SaveFile::Load(UserDataBackupPath(path));
        if (backup.status == SaveFile::Status::Loaded && backup.userData)
            return std::move(backup.userData);
    } catch (const std::exception& e) {
        Log::Error(std::string("User data backup cannot be read: ") + e.what());
    }
    return std::nullopt;
}

// Whether the file already holds exactly these bytes: a save of a record that
// has not changed since it was last written (start-up saves the record it has
// just read, and the main screen saves it again) then costs a read instead of
// a write and two flushes to disk.
bool Holds(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) != bytes.size() || ec)
        return false;
    std::ifstream in(path, std::ios::binary);
    std::string held(bytes.size(), '\0');
    in.read(held.data(), static_cast<std::streamsize>(held.size()));
    return in.gcount() == static_cast<std::streamsize>(held.size()) && held == bytes;
}

}  // namespace

std::filesystem::path UserDataBackupPath(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    backup += ".backup";
    return backup;
}

std::optional<UserData> ReadUserDataFile(const std::filesystem::path& path, SaveIoState& s) {
    s.protectedPaths_.erase(path);
    try {
        SaveFile::LoadResult result = SaveFile::Load(path);
        if (result.status == SaveFile::Status::Loaded)
            return std::move(result.userData);
        if (result.status == SaveFile::Status::Missing)
            return std::nullopt;
    } catch (const std::exception& e) {
        // What could not be read and could not be moved must not be overwritten.
        s.protectedPaths_.insert(path);
        s.notice_ = SaveNotice::CannotSave;
        s.failing_ = true;
        Log::Error("User data " + path.filename().string() +
                   " cannot be read or set aside; progress of this run will not be saved over it (" + e.what() +
                   ")");
        return std::nullopt;
    }
    // The file was damaged and has been moved aside: the last good copy, if any.
    if (std::optional<UserData> backup = ReadBackup(path)) {
        s.notice_ = SaveNotice::RestoredFromBackup;
        Log::Info("User data " + path.filename().string() + " restored from its backup");
        return backup;
    }
    s.notice_ = SaveNotice::Lost;
    Log::Error("User data " + path.filename().string() + " lost: no good backup; a new record is started");
    return std::nullopt;
}

bool WriteUserDataFile(const std::filesystem::path& path, const UserData& userData, SaveIoState& s) {
    if (s.protectedPaths_.count(path))
        return false;
    std::string bytes;
    try {
        bytes = SaveFile::Encode(userData);
        if (!Holds(path, bytes))
            WriteFileAtomically(path, bytes);
    } catch (const std::exception& e) {
        // One notice per run of failures; the game tries again at the next change and meanwhile.
        if (!s.failing_)
            s.notice_ = SaveNotice::CannotSave;
        s.failing_ = true;
        Log::Error(std::string("User data not saved: ") + e.what());
        return false;
    }
    if (s.failing_)
        Log::Info("User data saved again");
    s.failing_ = false;
    if (s.notice_ == SaveNotice::CannotSave)
        s.notice_ = SaveNotice::None;
    try {
        if (!Holds(UserDataBackupPath(path), bytes))
            WriteFileAtomically(UserDataBackupPath(path), bytes);
    } catch (const std::exception& e) {
        Log::Error(std::string("User data backup not written: ") + e.what());
    }
    return true;
}

std::optional<UserData> ReadUserDataFile(const std::filesystem::path& path) {
    SaveIoState once;
    return ReadUserDataFile(path, once);
}

bool WriteUserDataFile(const std::filesystem::path& path, const UserData& userData) {
    SaveIoState once;
    return WriteUserDataFile(path, userData, once);
}

SaveNotice SaveIoState::TakeNotice() {
    const SaveNotice notice = notice_;
    notice_ = SaveNotice::None;
    return notice;
}
