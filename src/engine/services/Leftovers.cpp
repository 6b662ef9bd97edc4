/*
 * Goes through one folder without its subfolders and deletes regular files whose names match
 * either of two patterns. IsLeftover decides by name alone, except that a temporary ending in a
 * process id is also checked against the running processes.
 */
#include "engine/services/Leftovers.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace {

// The limit of ten digits keeps the number within a 64-bit long for std::stol.
bool AllDigits(const std::string& text) {
    if (text.empty() || text.size() > 10)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Whether a temporary named for this process id may still be written to.
bool WriterMayBeRunning(const std::string& pidText) {
#ifdef __EMSCRIPTEN__
    // One page, one game: nothing else writes the page's storage at start.
    (void)pidText;
    return false;
#else
    const long pid = std::stol(pidText);
    // A file with this process's own id is taken as left by an earlier run with the same id, so
    // the cleanup must come before this run's first write.
    if (pid <= 0 || pid == static_cast<long>(::getpid()))
        return false;
    // Signal 0 sends nothing and only tests whether the process exists; EPERM means it exists but
    // may not be signalled.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

bool IsLeftover(const std::string& name) {
    const size_t tmp = name.rfind(".tmp-");
    if (tmp != std::string::npos && tmp > 0 && AllDigits(name.substr(tmp + 5)))
        return !WriterMayBeRunning(name.substr(tmp + 5));
    static const std::string PREFIX = ".levels", SUFFIX = ".download";
    // The length test comes first so that the subtractions below cannot wrap. ".levels15.download"
    // leaves "15" for the digit check.
    return name.size() > PREFIX.size() + SUFFIX.size() && name.rfind(PREFIX, 0) == 0 &&
           name.compare(name.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) == 0 &&
           AllDigits(name.substr(PREFIX.size(), name.size() - PREFIX.size() - SUFFIX.size()));
}

}  // namespace

int RemoveLeftoverFiles(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || !IsLeftover(it->path().filename().string()))
            continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError))
            ++removed;
    }
    if (removed > 0)
        Log::Info("Data folder: removed " + std::to_string(removed) + " files left by an interrupted write");
    return removed;
}
