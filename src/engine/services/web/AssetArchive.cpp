// The browser's AssetArchive: the same class and errors as the native one
// (engine/services/AssetArchive.h), read by ZipReader, with deflated entries
// inflated by the browser's DecompressionStream. An archive missing from the
// assets folder is fetched from the page folder first (PageFiles.h).
#include "engine/services/AssetArchive.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <emscripten.h>

#include "engine/services/ZipReader.h"
#include "engine/services/web/PageFiles.h"

// The open archive behind AssetArchive's handle (libzip's type in the native
// build; the browser build has its own).
struct zip {
    ZipReader reader;
};

namespace {

// Inflates raw deflate data into out (capacity bytes); returns the inflated
// length, which may exceed capacity (only capacity bytes are written), or -1
// when the data is not deflate.
EM_ASYNC_JS(double, crossword_inflate_raw, (const uint8_t* data, int length, uint8_t* out, int capacity), {
    const input = HEAPU8.slice(data, data + length);
    try {
        const stream = new Blob([input]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
        const reader = stream.getReader();
        let total = 0;
        for (;;) {
            const part = await reader.read();
            if (part.done)
                break;
            const value = part.value;
            const fits = Math.max(0, Math.min(value.length, capacity - total));
            if (fits > 0)
                HEAPU8.set(value.subarray(0, fits), out + total);
            total += value.length;
            if (total > capacity) {
                reader.cancel();
                break;
            }
        }
        return total;
    } catch (e) {
        return -1;
    }
});

std::vector<uint8_t> BrowserInflate(const std::vector<uint8_t>& deflated, uint64_t expectedSize) {
    // One byte more than promised, so an entry that holds more is caught.
    std::vector<uint8_t> out(static_cast<size_t>(expectedSize) + 1);
    const double total = crossword_inflate_raw(deflated.data(), static_cast<int>(deflated.size()), out.data(),
                                               static_cast<int>(out.size()));
    if (total < 0)
        throw std::runtime_error("not deflate data");
    out.resize(static_cast<size_t>(std::min<double>(total, static_cast<double>(out.size()))));
    return out;
}

}  // namespace

AssetArchive::AssetArchive(const std::filesystem::path& path, uint64_t maxEntrySize)
    : path_(path), maxEntrySize_(maxEntrySize) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) && IsPageFile(path))
        FetchPageFile(path.filename().string(), path);
    if (!std::filesystem::is_regular_file(path, ec))
        throw AssetArchiveError("cannot open archive " + path.string() + ": no such file");
    fileSize_ = std::filesystem::file_size(path, ec);
    if (ec)
        throw AssetArchiveError("cannot open archive " + path.string() + ": " + ec.message());
    zip_ = new zip{ZipReader(std::make_unique<FileZipSource>(path.string()), path.string(), BrowserInflate,
                             maxEntrySize)};
}

void AssetArchive::Unload() {
    delete zip_;
    zip_ = nullptr;
}

int64_t AssetArchive::Locate(std::string_view name) const {
    if (!zip_ || name.find('\0') != std::string_view::npos)
        return -1;
    const ZipReader::Entry* entry = zip_->reader.Find(name);
    return entry ? entry - zip_->reader.Entries().data() : -1;
}

std::vector<std::string> AssetArchive::EntryNames() const {
    std::vector<std::string> names;
    if (zip_)
        for (const ZipReader::Entry& entry : zip_->reader.Entries())
            names.push_back(entry.name);
    return names;
}

uint64_t AssetArchive::UncompressedSize() const {
    uint64_t total = 0;
    if (zip_)
        for (const ZipReader::Entry& entry : zip_->reader.Entries())
            total = entry.size > UINT64_MAX - total ? UINT64_MAX : total + entry.size;
    return total;
}

template <typename Buffer>
Buffer AssetArchive::Read(std::string_view name) const {
    if (!zip_)
        throw AssetArchiveError("cannot load \"" + std::string(name) + "\" in " + path_.string() +
                                ": archive is unloaded");
    std::vector<uint8_t> bytes = zip_->reader.Read(name);
    return Buffer(bytes.begin(), bytes.end());
}

std::vector<uint8_t> AssetArchive::LoadBytes(std::string_view name) const {
    if (!zip_)
        return Read<std::vector<uint8_t>>(name);
    return zip_->reader.Read(name);
}

std::string AssetArchive::LoadText(std::string_view name) const {
    return Read<std::string>(name);
}
