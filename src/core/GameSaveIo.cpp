#include "core/GameSaveIo.h"

#include <set>

#include "core/SaveFile.h"
#include "engine/Log.h"

namespace {

// Save files that must not be written this run: a damaged file that could not
// be moved aside still lies there, and a new record must not replace it.
std::set<std::filesystem::path>& Protected() {
    static std::set<std::filesystem::path> paths;
    return paths;
}

}  // namespace

std::optional<UserData> ReadUserDataFile(const std::filesystem::path& path) {
    Protected().erase(path);
    try {
        SaveFile::LoadResult result = SaveFile::Load(path);
        if (result.status == SaveFile::Status::Loaded)
            return std::move(result.userData);
        return std::nullopt;
    } catch (const std::exception& e) {
        // What could not be read and could not be moved must not be overwritten.
        Protected().insert(path);
        Log::Error("User data " + path.filename().string() +
                   " cannot be read or set aside; progress of this run will not be saved over it (" + e.what() +
                   ")");
        return std::nullopt;
    }
}

bool WriteUserDataFile(const std::filesystem::path& path, const UserData& userData) {
    if (Protected().count(path))
        return false;
    try {
        SaveFile::Write(path, userData);
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("User data not saved: ") + e.what());
        return false;
    }
}
