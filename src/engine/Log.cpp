#include "engine/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool quiet = false;
    int nextId = 1;
    std::map<int, Log::Listener> listeners;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(bool isError, std::string_view line) {
    LogState& s = State();
    std::map<int, Log::Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        const char* prefix = isError ? "error: " : "";
        if (!s.quiet)
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        if (s.file) {
            std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
            std::fflush(s.file);
        }
        listeners = s.listeners;
    }
    for (auto& [id, listener] : listeners)
        listener(isError, line);
}

}  // namespace

namespace Log {

void Info(std::string_view line) { Write(false, line); }
void Error(std::string_view line) { Write(true, line); }

void SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (!path.empty())
        s.file = std::fopen(path.c_str(), "a");
}

void SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

int AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

}  // namespace Log
