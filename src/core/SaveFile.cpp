/*
 * Moves a user record between memory and disk and sorts out files that cannot be read. ReadAll and
 * Decode report a bad file by throwing SaveFileError; Load answers by moving the file aside, while
 * Check only returns the reason. Other exceptions pass through both.
 */
#include "core/SaveFile.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The file's bytes; nullopt when there is no file. Throws SaveFileError for a
// file that cannot be a save file (too large, unreadable).
std::optional<std::string> ReadAll(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec))
        return std::nullopt;
    if (!fs::is_regular_file(path, ec))
        throw SaveFileError("not a regular file");
    auto size = fs::file_size(path, ec);
    if (ec)
        throw SaveFileError("cannot read: " + ec.message());
    // Checked before the buffer is allocated, so an oversized file costs no memory; a file of
    // exactly the maximum size is accepted.
    if (size > SaveFile::MAX_FILE_SIZE)
        throw SaveFileError("file too large (" + std::to_string(size) + " bytes)");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SaveFileError("cannot open for reading");
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A short read, such as when the file shrank after its size was taken, must not reach Decode
    // as if it were complete.
    if (static_cast<uint64_t>(in.gcount()) != size)
        throw SaveFileError("cannot read the whole file");
    return bytes;
}

std::string Stamp(std::chrono::system_clock::time_point now) {
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &utc);
    return buf;
}

// Moves the damaged file to a free name beside it; copies it when it cannot be
// renamed. Throws std::system_error when neither works.
fs::path MoveAside(const fs::path& path, std::chrono::system_clock::time_point now) {
    fs::path base = path;
    base += ".damaged-" + Stamp(now);
    fs::path target = base;
    std::error_code ec;
    // A free name is sought first because a rename can replace an existing file, and an earlier
    // damaged copy would be lost. Two files damaged within the same second end in the plain stamp
    // and "-2".
    for (int n = 2; fs::exists(target, ec); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (!ec)
        return target;
    fs::copy_file(path, target, ec);
    if (!ec) {
        fs::remove(path, ec);
        return target;
    }
    throw std::system_error(ec, "cannot move the damaged save file " + path.string() + " aside");
}

}  // namespace

void SaveFile::Write(const fs::path& path, const UserData& userData) {
    // The encoded view lasts only until this thread's next encoding, so it is passed straight on
    // and not kept.
    WriteFileAtomically(path, EncodeReusingBuffer(userData));
}

SaveFile::LoadResult SaveFile::Load(const fs::path& path, std::chrono::system_clock::time_point now) {
    LoadResult result;
    try {
        std::optional<std::string> bytes = ReadAll(path);
        if (!bytes)
            return result;
        result.userData = Decode(*bytes);
        // Set even when Decode gives nullopt for a null root, so callers must test userData as
        // well as the status.
        result.status = Status::Loaded;
        return result;
    } catch (const SaveFileError& e) {
        result.status = Status::Damaged;
        result.reason = e.what();
    }
    // Reached only for a damaged file. A failure to move it leaves as std::system_error, before
    // the log line and without a result.
    result.movedTo = MoveAside(path, now);
    Log::Error("User data damaged (" + result.reason + "), moved to " + result.movedTo.string());
    return result;
}

std::optional<std::string> SaveFile::Check(const fs::path& path) {
    try {
        std::optional<std::string> bytes = ReadAll(path);
        if (!bytes)
            return "no such file";
        // Stricter than Load, which accepts a null root and a missing file without a reason.
        if (!Decode(*bytes))
            return "the root is null";
        return std::nullopt;
    } catch (const SaveFileError& e) {
        return std::string(e.what());
    }
}
