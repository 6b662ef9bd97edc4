#pragma once
// The command line of crossword-game. Every flag takes "--flag value" or
// "--flag=value"; a bad flag or value gives a one-line error and exit code 2.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Clock.h"

struct AppOptions {
    std::filesystem::path dataDir;         // empty: the default persistent data folder
    std::filesystem::path assetsDir;
    int windowWidth = 540, windowHeight = 960;
    bool windowGiven = false;              // --window was given: no remembered or fitted size
    bool headless = false;
    bool offscreen = false;
    Rect safeArea;                         // pixels: left, top, right, bottom
    std::optional<LocalDateTime> now;      // fixed local clock
    std::filesystem::path settingsFile;
    std::optional<uint64_t> seed;
    std::filesystem::path scriptFile;
    int autoplayLevels = 0;                // above 0: autoplay that many levels (docs/reliability.md)
    std::string autoplayLanguage;          // the languages autoplay plays in turn ("en,ru,en"); empty: keep the current one
    bool help = false;
};

struct AppOptionsResult {
    AppOptions options;
    std::string error;    // not empty: the one-line reason the command line is bad
};

// defaultAssets is used when --assets is not given.
AppOptionsResult ParseAppOptions(const std::vector<std::string>& args, const std::filesystem::path& defaultAssets);

extern const char* const APP_USAGE;
