#pragma once
// Helpers of the reliability tests: a scratch folder, whole-file reads, and
// runs of the game in a process of their own (forked, so every run starts with
// the hub as it is at first use, and a fault hook set in it dies with it).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Log.h"
#include "engine/ScratchFolder.h"

namespace Reliability {

namespace fs = std::filesystem;

// The tests' scratch folder and file helpers (tests/engine/ScratchFolder.h).
using ::ReadFile;
using ::ScratchFolder;
using ::WriteFile;

// A first start in English: the language and the agreement accepted and the
// first daily gift taken, all of it saved.
constexpr const char* FIRST_RUN = R"(frames 2
tap ChooseDefaultLanguage
frames 5
tap AcceptAgreement
frames 15
expect Play interactable
tap GetGift
)";

// The game's command line for a headless run on the build's shipped sets.
inline std::vector<std::string> GameArgs(const fs::path& data, const std::string& now, const fs::path& script) {
    return {"--headless", "--data-dir", data.string(), "--assets", CROSSWORD_BINARY_DIR "/assets",
            "--now", now, "--seed", "3", "--script", script.string()};
}

// Runs AppMain in a child process after `prepare` ran there; returns its exit
// code (128 + signal when it died of one).
inline int RunInChild(const std::vector<std::string>& args, const std::function<void()>& prepare = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
        Log::SetQuiet(true);
        if (prepare)
            prepare();
        std::exit(AppMain(args, CROSSWORD_BINARY_DIR "/assets"));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The lines a run appended to the game's log file after `from` bytes.
inline std::vector<std::string> LogLinesAfter(const fs::path& logFile, size_t from) {
    const std::string all = ReadFile(logFile);
    std::vector<std::string> lines;
    size_t start = std::min(from, all.size());
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace Reliability
