/*
 * Calls the tool's entry function inside the test process, catching its status and both streams as
 * strings. Tests write input files into a ScratchFolder, pass their paths to RunTool and inspect
 * the ToolRun it returns.
 */
#pragma once
// Running crossword-levelpack in-process on files in a scratch folder.

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "Commands.h"
#include "engine/Log.h"

struct ToolRun {
    int status = 0;
    std::string out, err;
};

// Quiets the log for the whole process and doesn't turn it back on.
inline ToolRun RunTool(const CommandArgs& args) {
    Log::SetQuiet(true);
    std::ostringstream out, err;
    ToolRun run;
    run.status = RunLevelpack(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// A fresh folder removed again at the end of the test.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() / ("levelpack-test-" + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes can be read back
    // right after.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline const std::filesystem::path FIXTURE_SOURCES = std::filesystem::path(CROSSWORD_SOURCE_DIR) / "content/fixtures/levels";
