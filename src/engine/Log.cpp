/*
 * Sends each message as one escaped line to stderr, to a log file and to the listeners. All of it
 * shares one LogState behind a mutex; OpenLogFile and RotateIfFull do not lock and rely on their
 * caller holding it. Listeners run after the mutex is released.
 */
#include "engine/Log.h"

#include "engine/Clock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    fs::path path;
    uintmax_t fileBytes = 0;
    bool quiet = false;
    int nextId = 1;
    std::map<int, Log::Listener> listeners;
};

// Created at the first call, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// Opens the log for appending: only a regular file, without following a link
// and without waiting on a pipe. What stands in its place otherwise is moved
// aside, once, and a new file started.
std::FILE* OpenLogFile(const fs::path& path, uintmax_t& size) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // O_NOFOLLOW makes a link at the path fail to open, and O_NONBLOCK makes a pipe without a
        // reader fail at once instead of hanging.
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            // Writes to a regular file never wait; the flag is no longer needed.
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            // From here the FILE owns the descriptor, so the close below is reached only when no
            // FILE was made.
            if (std::FILE* file = ::fdopen(fd, "a")) {
                size = static_cast<uintmax_t>(st.st_size);
                return file;
            }
        }
        if (fd >= 0)
            ::close(fd);
        std::error_code ec;
        // Looks at the link itself, so even a link to nothing counts as present and is moved
        // aside.
        const fs::file_status status = fs::symlink_status(path, ec);
        if (ec || !fs::exists(status) || fs::is_regular_file(status))
            return nullptr;  // a plain file that cannot be opened (a read-only folder): no log file
        fs::rename(path, fs::path(path.string() + ".damaged-" + UtcStamp("%Y%m%dT%H%M%S")), ec);
        if (ec)
            return nullptr;
    }
    return nullptr;
}

// Starts a new file once the current one has grown past the limit.
void RotateIfFull(LogState& s) {
    if (!s.file || s.fileBytes < Log::MAX_FILE_BYTES)
        return;
    std::fclose(s.file);
    s.file = nullptr;
    std::error_code ec;
    // Replaces an earlier ".1", so one older file is kept. If the rename fails, the same file is
    // opened again with its real size, and the next write tries once more.
    fs::rename(s.path, fs::path(s.path.string() + ".1"), ec);
    s.fileBytes = 0;
    s.file = OpenLogFile(s.path, s.fileBytes);
}

std::string SafeLine(std::string_view line) {
    const bool tooLong = line.size() > Log::MAX_LINE_BYTES;
    std::string out = Log::Escaped(tooLong ? line.substr(0, Log::MAX_LINE_BYTES) : line);
    if (tooLong)
        out += " ... (" + std::to_string(line.size() - Log::MAX_LINE_BYTES) + " more bytes)";
    return out;
}

void Write(bool isError, std::string_view text) {
    const std::string line = SafeLine(text);
    LogState& s = State();
    std::map<int, Log::Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        const char* prefix = isError ? "error: " : "";
        if (!s.quiet)
            std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
        if (s.file) {
            const int written = std::fprintf(s.file, "%s%s\n", prefix, line.c_str());
            // Flushed after each line, so what was logged is not lost in the buffer if the process
            // crashes.
            std::fflush(s.file);
            if (written > 0)
                s.fileBytes += static_cast<uintmax_t>(written);
            RotateIfFull(s);
        }
        // Copied so the calls happen without the lock: a listener that logs or removes itself
        // would otherwise block on the mutex. One removed meanwhile may still get this line.
        listeners = s.listeners;
    }
    for (auto& [id, listener] : listeners)
        listener(isError, line);
}

}  // namespace

namespace Log {

void Info(std::string_view line) { Write(false, line); }
void Error(std::string_view line) { Write(true, line); }

std::string Escaped(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so the bytes of UTF-8 characters compare above 0x20 and pass unchanged.
        // Control bytes are written out: 0x1B becomes \x1b.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        }
    }
    return out;
}

void SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.path = path;
    s.fileBytes = 0;
    if (!path.empty()) {
        s.file = OpenLogFile(path, s.fileBytes);
        // A file already full from an earlier run is rotated at once. An empty path just turns
        // file logging off.
        RotateIfFull(s);
    }
}

void SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

int AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids are not reused, so removing an old one cannot hit a newer listener.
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
