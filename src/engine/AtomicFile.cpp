/*
 * Replaces a file by writing a temporary one beside it, flushing and closing that, and renaming it
 * over the target. Failures up to the rename go through Fail, which turns errno into a
 * std::system_error. Two process-wide hooks frame the work: one runs before anything is opened,
 * the other once the new file is in place.
 */
#include "engine/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

std::function<void(const std::filesystem::path&)>& FaultHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& tmp) {
    // write may take only part of the bytes: of 10 with 4 taken, the loop goes on with the other
    // 6. Empty input gives an empty file.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("cannot write", tmp);
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::function<void(const std::filesystem::path&)>& ChangedHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

}  // namespace

void SetWriteFaultHook(std::function<void(const std::filesystem::path&)> hook) {
    FaultHook() = std::move(hook);
}

void SetPersistentDataChangedHook(std::function<void(const std::filesystem::path&)> hook) {
    ChangedHook() = std::move(hook);
}

void NotifyPersistentDataChanged(const std::filesystem::path& path) {
    if (ChangedHook())
        ChangedHook()(path);
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    if (FaultHook())
        FaultHook()(path);
    std::filesystem::path tmp = path;
    // The process id keeps two processes that write the same target from sharing a temporary file.
    tmp += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail("cannot create", tmp);
    try {
        WriteAll(fd, bytes, tmp);
        if (::fsync(fd) != 0)
            Fail("cannot flush", tmp);
    } catch (...) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        Fail("cannot close", tmp);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        // unlink can overwrite errno, and Fail has to report why the rename failed.
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        Fail("cannot replace", path);
    }
    SyncFolder(path.parent_path());
    NotifyPersistentDataChanged(path);
}
