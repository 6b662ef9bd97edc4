#pragma once
// Writes a zip archive reproducibly: entries in the order added, every entry
// stamped with the same fixed time, no extra fields, so the same entries give
// byte-identical archives on every run and machine.

#include <string>
#include <vector>

class ZipWriter {
public:
    // `compress`: deflate the entry (assets); pictures, already compressed, are stored.
    void Add(std::string name, std::string bytes, bool compress);
    // The whole archive in memory; throws std::runtime_error when libzip fails.
    std::string Finish() const;

private:
    struct Entry {
        std::string name, bytes;
        bool compress;
    };
    std::vector<Entry> entries_;
};
