#pragma once
// Reading a small file of the device (the preferences, the settings) without
// trusting what lies at its path: only a regular file is read (a pipe, a
// device such as /dev/zero or a folder is refused without waiting on it), and
// only up to a size limit, so nothing there can hang the game or fill its
// memory. A link is followed to what it names, which must be a regular file.

#include <cstddef>
#include <filesystem>
#include <string>

struct LocalFileRead {
    enum class Status { Read, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    std::string bytes;    // Read: the whole file
    std::string problem;  // otherwise: why, in a few words ("not a regular file")

    bool Ok() const { return status == Status::Read; }
};

LocalFileRead ReadLocalFile(const std::filesystem::path& path, size_t maxBytes);
