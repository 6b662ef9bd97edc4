/*
 * Chooses the game's two folders and brings their paths into one form. Prepare takes the override
 * or works out the default, creates the folder and then builds the object, whose constructor
 * passes both paths through Clean. Variables are read through a replaceable function, so a caller
 * can supply its own environment.
 */
#include "engine/services/Folders.h"

#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Clean(const fs::path& path) {
    if (path.empty())
        return {};
    std::string text = fs::absolute(path).lexically_normal().string();
    // The size test keeps the root folder "/" from becoming empty.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

const char* SystemEnvironment(const char* name) {
    return std::getenv(name);
}

std::string HomeFromUserDatabase() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The call also returns 0 when the user has no entry, so found is tested too. pw_dir points
    // into buffer and is copied into the returned string before buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

Folders::Folders(const fs::path& streamingAssets, const fs::path& persistentData)
    : streamingAssets_(Clean(streamingAssets)), persistentData_(Clean(persistentData)) {}

fs::path Folders::DefaultPersistentDataFolder(const Environment& environment) {
    // An empty function means the process's own environment. The result is a temporary, which the
    // const reference keeps alive to the end of the method.
    const Environment& env = environment ? environment : Environment(SystemEnvironment);
    const char* xdg = env("XDG_DATA_HOME");
    // Relative values are invalid in the XDG rules and are ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / APP_FOLDER_NAME;
    const char* homeVariable = env("HOME");
    // An empty HOME counts as unset.
    std::string home = homeVariable && *homeVariable ? homeVariable : HomeFromUserDatabase();
    if (home.empty())
        throw std::runtime_error("no home folder for the data folder: set XDG_DATA_HOME or HOME, or pass --data-dir");
    return fs::path(home) / ".local" / "share" / APP_FOLDER_NAME;
}

Folders Folders::Prepare(const fs::path& streamingAssets, const fs::path& dataDirOverride,
                         const Environment& environment) {
    fs::path data = dataDirOverride.empty() ? DefaultPersistentDataFolder(environment) : dataDirOverride;
    std::error_code ec;
    fs::create_directories(data, ec);
    if (ec)
        throw std::system_error(ec, "cannot create the data folder " + data.string());
    if (!fs::is_directory(data, ec))
        throw std::system_error(std::make_error_code(std::errc::not_a_directory),
                                "the data folder is not a folder: " + data.string());
    return Folders(streamingAssets, data);
}
