/*
 * Reads named entries of a zip archive through a ZipSource, which gives bytes by offset from
 * memory or from a file. The ZipReader constructor loads the central directory into entries_ once,
 * checking its offsets and lengths against the archive. Read then finds an entry by name, checks
 * its claimed sizes before allocating, locates the data through the local header, inflates it if
 * needed, and compares size and CRC. Damage found on the way is thrown as AssetArchiveError.
 */
#include "engine/services/ZipReader.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

constexpr uint32_t END_OF_DIRECTORY = 0x06054b50;
constexpr uint32_t ZIP64_END_OF_DIRECTORY = 0x06064b50;
constexpr uint32_t ZIP64_LOCATOR = 0x07064b50;
constexpr uint32_t DIRECTORY_ENTRY = 0x02014b50;
constexpr uint32_t LOCAL_HEADER = 0x04034b50;
constexpr size_t END_SIZE = 22;
constexpr size_t LOCATOR_SIZE = 20;
constexpr size_t ZIP64_END_SIZE = 56;
constexpr size_t DIRECTORY_ENTRY_SIZE = 46;
constexpr size_t LOCAL_HEADER_SIZE = 30;
constexpr size_t MAX_COMMENT = 0xFFFF;

// Deflate cannot expand data by more than about 1032 to 1; a header claiming
// more than this is lying, whatever the size limit (as the native archive).
constexpr uint64_t MAX_EXPANSION = 1100;

// Zip numbers are little-endian. Building them byte by byte works at unaligned addresses and on
// any host: 0x16 0x00 gives 22.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint64_t U64(const uint8_t* p) {
    return static_cast<uint64_t>(U32(p)) | static_cast<uint64_t>(U32(p + 4)) << 32;
}

// Each table entry is the CRC remainder of one byte value, worked out bit by bit, so ZipCrc32
// needs one lookup per byte.
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

std::string Quoted(std::string_view name) {
    return std::string("\"").append(name).append("\"");
}

}  // namespace

// The value is inverted on entry and on exit, so the result for one chunk can be passed as crc for
// the next. A first chunk starts from 0.
uint32_t ZipCrc32(const uint8_t* bytes, size_t n, uint32_t crc) {
    static const std::array<uint32_t, 256> TABLE = MakeCrcTable();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i)
        crc = TABLE[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void MemoryZipSource::ReadAt(uint64_t offset, uint8_t* out, size_t n) const {
    // Comparing n with the bytes left avoids offset + n, which could wrap. In 100 bytes, offset 90
    // allows n up to 10.
    if (offset > bytes_.size() || n > bytes_.size() - offset)
        throw AssetArchiveError("read past the end of the archive");
    // An empty buffer may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n)
        std::memcpy(out, bytes_.data() + offset, n);
}

FileZipSource::FileZipSource(const std::string& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_ || std::fseek(file_, 0, SEEK_END) != 0) {
        // The destructor does not run when a constructor throws, so the file is closed here.
        if (file_)
            std::fclose(file_);
        file_ = nullptr;
        throw AssetArchiveError("cannot open archive " + path + ": cannot read the file");
    }
    const long end = std::ftell(file_);
    // A failed ftell counts as size 0, which ReadDirectory refuses as too short for a zip archive.
    size_ = end < 0 ? 0 : static_cast<uint64_t>(end);
}

FileZipSource::~FileZipSource() {
    if (file_)
        std::fclose(file_);
}

void FileZipSource::ReadAt(uint64_t offset, uint8_t* out, size_t n) const {
    if (offset > size_ || n > size_ - offset)
        throw AssetArchiveError("read past the end of " + path_);
    // Each read seeks first, so it does not depend on where the previous one stopped.
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0 || std::fread(out, 1, n, file_) != n)
        throw AssetArchiveError("cannot read " + path_);
}

ZipReader::ZipReader(std::unique_ptr<ZipSource> source, std::string archiveName, ZipInflate inflate,
                     uint64_t maxEntrySize)
    : source_(std::move(source)),
      archiveName_(std::move(archiveName)),
      inflate_(std::move(inflate)),
      maxEntrySize_(maxEntrySize) {
    ReadDirectory();
}

void ZipReader::ReadDirectory() {
    const std::string failure = "cannot open archive " + archiveName_ + ": ";
    const uint64_t size = source_->Size();
    if (size < END_SIZE)
        throw AssetArchiveError(failure + "not a zip archive");

    // The end record sits in the last 22 bytes plus a comment of up to 64 KiB.
    const size_t tailSize = static_cast<size_t>(std::min<uint64_t>(size, END_SIZE + MAX_COMMENT));
    std::vector<uint8_t> tail(tailSize);
    source_->ReadAt(size - tailSize, tail.data(), tailSize);
    // The search runs backwards from the last place a record fits, so the match nearest the end
    // wins. A 100-byte archive without a comment matches at once at 78, as 78 + 22 + 0 = 100.
    size_t at = tailSize - END_SIZE;
    bool found = false;
    for (;; --at) {
        // The comment length must also fit in the tail, which weeds out many chance occurrences of
        // the signature.
        if (U32(&tail[at]) == END_OF_DIRECTORY && at + END_SIZE + U16(&tail[at + 20]) <= tailSize) {
            found = true;
            break;
        }
        // at is unsigned, so the loop has to stop here before --at would wrap.
        if (at == 0)
            break;
    }
    if (!found)
        throw AssetArchiveError(failure + "not a zip archive");
    const uint8_t* end = &tail[at];
    const uint64_t endOffset = size - tailSize + at;
    // These are disk numbers, both zero when the archive is one file.
    if (U16(end + 4) != 0 || U16(end + 6) != 0)
        throw AssetArchiveError(failure + "split archives are not supported");
    uint64_t count = U16(end + 10);
    uint64_t directorySize = U32(end + 12);
    uint64_t directoryOffset = U32(end + 16);
    uint64_t directoryEnd = endOffset;

    // A field with all bits set says that its value was too big for this record.
    if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
        // A zip64 archive: the real numbers are in the zip64 end record.
        if (endOffset < LOCATOR_SIZE)
            throw AssetArchiveError(failure + "damaged zip64 directory");
        uint8_t locator[LOCATOR_SIZE];
        // The locator stands directly before the end record and gives the offset of the zip64
        // record.
        source_->ReadAt(endOffset - LOCATOR_SIZE, locator, LOCATOR_SIZE);
        const uint64_t recordOffset = U64(locator + 8);
        // The bound on recordOffset is tested first so that the subtraction after it cannot wrap.
        // With the end record at 1000, the locator starts at 980 and the zip64 record at 924 at
        // the latest.
        if (U32(locator) != ZIP64_LOCATOR || recordOffset > endOffset - LOCATOR_SIZE ||
            endOffset - LOCATOR_SIZE - recordOffset < ZIP64_END_SIZE)
            throw AssetArchiveError(failure + "damaged zip64 directory");
        uint8_t record[ZIP64_END_SIZE];
        source_->ReadAt(recordOffset, record, ZIP64_END_SIZE);
        if (U32(record) != ZIP64_END_OF_DIRECTORY)
            throw AssetArchiveError(failure + "damaged zip64 directory");
        count = U64(record + 32);
        directorySize = U64(record + 40);
        directoryOffset = U64(record + 48);
        // The directory must now end before the zip64 record, which comes ahead of the end record.
        directoryEnd = recordOffset;
    }
    if (directoryOffset > directoryEnd || directorySize > directoryEnd - directoryOffset)
        throw AssetArchiveError(failure + "the directory lies outside the archive");
    // Dividing avoids a product that could wrap, and bounds the reserve below: a 92-byte directory
    // can hold at most 2 entries.
    if (count > directorySize / DIRECTORY_ENTRY_SIZE)
        throw AssetArchiveError(failure + "the directory is too short for its entries");
    // Kept because DataOffset uses the start of the directory as the limit for entry data.
    directoryOffset_ = directoryOffset;

    std::vector<uint8_t> directory(static_cast<size_t>(directorySize));
    source_->ReadAt(directoryOffset, directory.data(), directory.size());
    entries_.reserve(static_cast<size_t>(count));
    size_t p = 0;
    for (uint64_t i = 0; i < count; ++i) {
        // p never passes the end of the directory, because the variable lengths of each entry are
        // checked before p moves over them; the subtraction therefore cannot wrap.
        if (directory.size() - p < DIRECTORY_ENTRY_SIZE || U32(&directory[p]) != DIRECTORY_ENTRY)
            throw AssetArchiveError(failure + "damaged directory entry " + std::to_string(i));
        const uint8_t* e = &directory[p];
        const size_t nameLength = U16(e + 28), extraLength = U16(e + 30), commentLength = U16(e + 32);
        if (directory.size() - p - DIRECTORY_ENTRY_SIZE < nameLength + extraLength + commentLength)
            throw AssetArchiveError(failure + "damaged directory entry " + std::to_string(i));
        Entry entry;
        entry.flags = U16(e + 8);
        entry.method = U16(e + 10);
        entry.crc32 = U32(e + 16);
        entry.compressedSize = U32(e + 20);
        entry.size = U32(e + 24);
        entry.localHeaderOffset = U32(e + 42);
        entry.name.assign(reinterpret_cast<const char*>(e + DIRECTORY_ENTRY_SIZE), nameLength);

        // Zip64 extra field: the values that did not fit, in this order.
        const uint8_t* extra = e + DIRECTORY_ENTRY_SIZE + nameLength;
        // Extra data is a chain of records, each a 2-byte id, a 2-byte length and the content. One
        // that overruns the field ends the walk without an error.
        for (size_t x = 0; x + 4 <= extraLength;) {
            const uint16_t id = U16(extra + x), length = U16(extra + x + 2);
            if (x + 4 + length > extraLength)
                break;
            if (id == 0x0001) {
                const uint8_t* v = extra + x + 4;
                size_t left = length;
                for (uint64_t* field : {&entry.size, &entry.compressedSize, &entry.localHeaderOffset}) {
                    // A value is present only for a field marked as full, so the position of each
                    // depends on those before it. If only the header offset is marked, it takes
                    // the first 8 bytes.
                    if (*field != 0xFFFFFFFF)
                        continue;
                    if (left < 8)
                        throw AssetArchiveError(failure + "damaged directory entry " + std::to_string(i));
                    *field = U64(v);
                    v += 8;
                    left -= 8;
                }
            }
            x += 4 + length;
        }
        // The fixed part of the local header must fit before the directory: with the directory at
        // 1000, the highest offset accepted is 970. This runs after the zip64 values are in place.
        if (entry.localHeaderOffset > directoryOffset ||
            directoryOffset - entry.localHeaderOffset < LOCAL_HEADER_SIZE)
            throw AssetArchiveError(failure + "damaged directory entry " + std::to_string(i));
        entries_.push_back(std::move(entry));
        p += DIRECTORY_ENTRY_SIZE + nameLength + extraLength + commentLength;
    }
}

const ZipReader::Entry* ZipReader::Find(std::string_view name) const {
    // When a name occurs twice, the first entry in directory order is the one found.
    for (const Entry& entry : entries_)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

uint64_t ZipReader::DataOffset(const Entry& entry, const std::string& where) const {
    uint8_t header[LOCAL_HEADER_SIZE];
    source_->ReadAt(entry.localHeaderOffset, header, LOCAL_HEADER_SIZE);
    if (U32(header) != LOCAL_HEADER)
        throw AssetArchiveError("damaged entry " + where + ": no local header");
    // The name and extra lengths come from the local header, since its extra field may differ in
    // length from the directory's copy. A header at 100 with a 5-byte name and no extra puts the
    // data at 135.
    const uint64_t offset = entry.localHeaderOffset + LOCAL_HEADER_SIZE + U16(header + 26) + U16(header + 28);
    // Data has to end where the directory starts or earlier.
    if (offset > directoryOffset_ || entry.compressedSize > directoryOffset_ - offset)
        throw AssetArchiveError("damaged entry " + where + ": its data runs past the archive");
    return offset;
}

std::vector<uint8_t> ZipReader::Read(std::string_view name) const {
    const std::string where = Quoted(name) + " in " + archiveName_;
    // A name holding a NUL byte is treated as absent without a search.
    const Entry* entry = name.find('\0') == std::string_view::npos ? Find(name) : nullptr;
    if (!entry)
        throw AssetArchiveError("no entry " + where);
    // Done before the multiplication and the allocation below, so that both work with a size the
    // archive could really hold.
    if (entry->compressedSize > source_->Size())
        throw AssetArchiveError("damaged entry " + where + ": larger than the archive");
    if (entry->size > maxEntrySize_)
        throw AssetArchiveError("entry too large " + where + ": " + std::to_string(entry->size) + " bytes");
    // Ten compressed bytes may claim at most 10 * 1100 + 1024 = 12024 bytes. The constant leaves
    // room for very small entries.
    if (entry->size > entry->compressedSize * MAX_EXPANSION + 1024)
        throw AssetArchiveError("damaged entry " + where + ": impossible size");
    if (entry->flags & 0x0001)
        throw AssetArchiveError("damaged entry " + where + ": encrypted entries are not supported");
    // Method 0 is stored as it is, 8 is deflate.
    if (entry->method != 0 && entry->method != 8)
        throw AssetArchiveError("damaged entry " + where + ": compression method " + std::to_string(entry->method) +
                                " is not supported");

    std::vector<uint8_t> stored(static_cast<size_t>(entry->compressedSize));
    source_->ReadAt(DataOffset(*entry, where), stored.data(), stored.size());
    std::vector<uint8_t> bytes;
    if (entry->method == 0) {
        bytes = std::move(stored);
    } else {
        // Whatever standard exception inflate_ throws is rethrown as AssetArchiveError with the
        // entry's name, so callers handle one type.
        try {
            bytes = inflate_(stored, entry->size);
        } catch (const std::exception& e) {
            throw AssetArchiveError("damaged entry " + where + ": " + e.what());
        }
    }
    // For a stored entry this also catches a compressed size that differs from the plain one.
    if (bytes.size() != entry->size)
        throw AssetArchiveError("damaged entry " + where + ": " + std::to_string(bytes.size()) + " bytes instead of " +
                                std::to_string(entry->size));
    // The CRC covers the uncompressed bytes, so it can only be checked after inflating.
    if (ZipCrc32(bytes.data(), bytes.size()) != entry->crc32)
        throw AssetArchiveError("damaged entry " + where + ": CRC error");
    return bytes;
}
