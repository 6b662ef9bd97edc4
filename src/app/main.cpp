// crossword-game: the game's executable. See App.h and `crossword-game --help`.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/App.h"

namespace {

// An installed game's assets folder (share/lookword/assets beside its bin/)
// when it is there, so an installed copy never reads the build tree it came
// from; else the build's assets folder; else "assets" next to the executable.
std::filesystem::path DefaultAssets(const char* argv0) {
#ifdef __EMSCRIPTEN__
    // The page's data file is unpacked at /assets of the browser's file system.
    (void)argv0;
    return "/assets";
#endif
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        exe = std::filesystem::absolute(argv0, ec);
#ifdef CROSSWORD_INSTALLED_ASSETS
    const std::filesystem::path installed = (exe.parent_path() / CROSSWORD_INSTALLED_ASSETS).lexically_normal();
    if (std::filesystem::is_directory(installed, ec))
        return installed;
#endif
#ifdef CROSSWORD_ASSETS_DIR
    if (std::filesystem::is_directory(CROSSWORD_ASSETS_DIR, ec))
        return CROSSWORD_ASSETS_DIR;
#endif
    return exe.parent_path() / "assets";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return AppMain(args, DefaultAssets(argc > 0 ? argv[0] : "crossword-game"));
}
