// crossword-game: the game's executable. See App.h and `crossword-game --help`.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/App.h"

namespace {

// The build's assets folder when it is there, else "assets" next to the executable.
std::filesystem::path DefaultAssets(const char* argv0) {
#ifdef __EMSCRIPTEN__
    // The page's data file is unpacked at /assets of the browser's file system.
    (void)argv0;
    return "/assets";
#endif
    std::error_code ec;
#ifdef CROSSWORD_ASSETS_DIR
    if (std::filesystem::is_directory(CROSSWORD_ASSETS_DIR, ec))
        return CROSSWORD_ASSETS_DIR;
#endif
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path() / "assets";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return AppMain(args, DefaultAssets(argc > 0 ? argv[0] : "crossword-game"));
}
