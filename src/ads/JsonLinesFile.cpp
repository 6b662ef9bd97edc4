/*
 * Appends events to a file as lines of JSON and moves the file aside before it grows past its
 * limit. Append makes the text, rotates, mends an unfinished last line and hands the bytes to
 * Write, which opens and closes the file on each call. No descriptor is kept, so after a rotation
 * the next write goes to the new file.
 */
#include "ads/JsonLinesFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

// Whether the file's last byte is a line end (true for an empty or missing file).
bool EndsWithNewline(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    bool ends = true;
    // The seek fails on an empty file, so ends stays true and no blank line is put at its start.
    if (::lseek(fd, -1, SEEK_END) >= 0) {
        char c = 0;
        ends = ::read(fd, &c, 1) != 1 || c == '\n';
    }
    ::close(fd);
    return ends;
}

}  // namespace

JsonLinesFile::JsonLinesFile(std::filesystem::path path, uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

std::filesystem::path JsonLinesFile::RotatedPath() const {
    std::filesystem::path p = path_;
    p += ".1";
    return p;
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& event) {
    // Invalid UTF-8 in a value is replaced rather than refused.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += '\n';

    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path_, ec);
    // A missing file sets ec and skips the rotation. With a limit of 1048576, a file of 1048500
    // bytes and a line of 100 make 1048600, so the file is moved first. A line longer than the
    // limit still goes into an empty file.
    if (!ec && size > 0 && size + line.size() > maxBytes_) {
        std::filesystem::rename(path_, RotatedPath(), ec);
        if (ec)
            Log::Error("Analytics file " + path_.filename().string() + " could not be rotated: " + ec.message());
    }
    // This must follow the rotation: the path is then missing, counts as ended, and the new file
    // starts without a blank line.
    if (!EndsWithNewline(path_))
        line.insert(line.begin(), '\n');
    return Write(line);
}

bool JsonLinesFile::Write(const std::string& bytes) {
    std::error_code ec;
    // The error is ignored here because a missing folder makes the open below fail, and that is
    // reported.
    if (path_.has_parent_path())
        std::filesystem::create_directories(path_.parent_path(), ec);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ssize_t written = -1;
    int error = 0;
    if (fd >= 0) {
        written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
            error = errno;
        ::close(fd);
    } else {
        error = errno;
    }
    // When the open failed, written is still -1 and matches no size.
    const bool ok = written == static_cast<ssize_t>(bytes.size());
    if (!ok && !failing_)
        Log::Error("Analytics event not written to " + path_.filename().string() + ": " +
                   (error ? std::strerror(error) : "short write"));
    failing_ = !ok;
    // In the browser this copies the data folder to lasting storage soon after.
    if (ok)
        NotifyPersistentDataChanged(path_);
    return ok;
}
