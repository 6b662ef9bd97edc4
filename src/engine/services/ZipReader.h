#pragma once
// Reading a zip archive without a zip library: the central directory, the
// local headers and the stored bytes are parsed here, and deflated entries are
// handed to an inflater that the caller supplies (the browser's
// DecompressionStream in the browser build). The browser's AssetArchive is
// built on it; the native one uses libzip. Nothing in an archive is trusted,
// the checks are the native archive's: an entry larger than the archive could
// hold, larger than the entry limit or with an impossible expansion is refused
// before anything is allocated, and an entry whose bytes do not come out at its
// size or with its CRC-32 is refused after reading. Every failure is an
// AssetArchiveError worded like the native one's.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AssetArchive.h"

// Random access to the archive's bytes.
class ZipSource {
public:
    virtual ~ZipSource() = default;
    virtual uint64_t Size() const = 0;
    // Fills out with n bytes from offset; throws AssetArchiveError when the
    // source cannot give them.
    virtual void ReadAt(uint64_t offset, uint8_t* out, size_t n) const = 0;
};

class MemoryZipSource : public ZipSource {
public:
    explicit MemoryZipSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uint64_t Size() const override { return bytes_.size(); }
    void ReadAt(uint64_t offset, uint8_t* out, size_t n) const override;

private:
    std::vector<uint8_t> bytes_;
};

// Reads a file, which stays open until the source is destroyed. Throws
// AssetArchiveError when the file cannot be opened.
class FileZipSource : public ZipSource {
public:
    explicit FileZipSource(const std::string& path);
    ~FileZipSource() override;
    FileZipSource(const FileZipSource&) = delete;
    FileZipSource& operator=(const FileZipSource&) = delete;
    uint64_t Size() const override { return size_; }
    void ReadAt(uint64_t offset, uint8_t* out, size_t n) const override;

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    uint64_t size_ = 0;
};

// Inflates raw deflate data (no zlib header) that should give expectedSize
// bytes. It may return any number of bytes (the reader checks the count) and
// throws std::exception on data that is not deflate.
using ZipInflate = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& deflated, uint64_t expectedSize)>;

// CRC-32 as zip files use it (the IEEE polynomial); `crc` continues a running value.
uint32_t ZipCrc32(const uint8_t* bytes, size_t n, uint32_t crc = 0);

class ZipReader {
public:
    struct Entry {
        std::string name;
        uint16_t flags = 0;
        uint16_t method = 0;        // 0 stored, 8 deflated
        uint32_t crc32 = 0;
        uint64_t compressedSize = 0;
        uint64_t size = 0;
        uint64_t localHeaderOffset = 0;
    };

    // Reads the central directory. archiveName names the archive in error
    // messages. Throws AssetArchiveError ("cannot open archive NAME: ...") when
    // the bytes are not a zip archive or its directory is damaged.
    ZipReader(std::unique_ptr<ZipSource> source, std::string archiveName, ZipInflate inflate,
              uint64_t maxEntrySize = AssetArchive::DEFAULT_MAX_ENTRY_SIZE);

    // The first entry of that exact name, or nullptr.
    const Entry* Find(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    // The entry's bytes, checked; throws AssetArchiveError naming the entry.
    std::vector<uint8_t> Read(std::string_view name) const;

private:
    void ReadDirectory();
    uint64_t DataOffset(const Entry& entry, const std::string& where) const;

    std::unique_ptr<ZipSource> source_;
    std::string archiveName_;
    ZipInflate inflate_;
    uint64_t maxEntrySize_;
    uint64_t directoryOffset_ = 0;  // entries' data lies before it
    std::vector<Entry> entries_;
};
