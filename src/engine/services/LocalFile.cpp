/*
 * Reads a whole file into memory up to a limit and reports the outcome as a status with a problem
 * text. The path is checked before opening and the open descriptor again afterwards; then a loop
 * reads until the end of the file or one byte past the limit.
 */
#include "engine/services/LocalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

LocalFileRead ReadLocalFile(const std::filesystem::path& path, size_t maxBytes) {
    LocalFileRead result;
    // Clearing the bytes means a failed read hands out no partial content.
    auto fail = [&](LocalFileRead::Status status, std::string problem) {
        result.status = status;
        result.problem = std::move(problem);
        result.bytes.clear();
        return result;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? fail(LocalFileRead::Status::Missing, "no such file")
                               : fail(LocalFileRead::Status::Unreadable, std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return fail(LocalFileRead::Status::NotRegular, "not a regular file");
    // Not waiting on a pipe put there between the two looks.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(LocalFileRead::Status::Unreadable, std::strerror(errno));
    // Closes the descriptor on every return from here on.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // The descriptor stays with the opened file even if the path now names another, so type and
    // size belong to what is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return fail(LocalFileRead::Status::NotRegular, "not a regular file");
    if (static_cast<uintmax_t>(st.st_size) > maxBytes)
        return fail(LocalFileRead::Status::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    // The file may still grow while it is read: never more than the limit.
    result.bytes.resize(maxBytes + 1 > static_cast<size_t>(st.st_size) + 4096 ? static_cast<size_t>(st.st_size) + 4096
                                                                               : maxBytes + 1);
    // With a limit of 100000, a 10000-byte file starts with a buffer of 14096 and a 99000-byte
    // file with 100001. The one byte above the limit is what reveals a file that is too long.
    size_t got = 0;
    while (got < result.bytes.size()) {
        const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(LocalFileRead::Status::Unreadable, std::strerror(errno));
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
        // A full buffer within the limit may mean the file has grown, so it doubles, up to the
        // limit plus one.
        if (got == result.bytes.size() && got <= maxBytes)
            result.bytes.resize(std::min(maxBytes + 1, result.bytes.size() * 2));
    }
    if (got > maxBytes)
        return fail(LocalFileRead::Status::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    // Cuts off the unused zero bytes at the end of the buffer.
    result.bytes.resize(got);
    result.status = LocalFileRead::Status::Read;
    return result;
}
