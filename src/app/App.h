#pragma once
// One run of the game: opens the services (folders, preferences, web requests),
// the log file, the clock and the shared random generator, picks the backend
// (headless, offscreen or a window), registers the scenes, loads "MAIN" and runs
// frames until the game quits or the script ends. Returns the process exit code:
// 0, 1 for a failed script or a start-up failure, 2 for a bad command line.

#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"

int RunApp(const AppOptions& options);
// Parses the command line and runs; prints errors as one line to stderr.
int AppMain(const std::vector<std::string>& args, const std::filesystem::path& defaultAssets);
