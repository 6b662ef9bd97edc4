/*
 * Opens a zip file with libzip and copies its entries out as bytes or text. Both loaders go
 * through one template, Read, which finds the entry with Locate, checks the sizes its header
 * claims before allocating, and compares the bytes received afterwards. The handle zip_ is the
 * state they share: once it is null, listings are empty, lookups find nothing and loads throw.
 */
#include "engine/services/AssetArchive.h"

#include <limits>
#include <system_error>
#include <utility>

#include <zip.h>

namespace {

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The message belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// Deflate cannot expand data by more than about 1032 to 1; a header claiming
// more than this is lying, whatever the size limit.
constexpr uint64_t MAX_EXPANSION = 1100;

}  // namespace

AssetArchive::AssetArchive(const std::filesystem::path& path, uint64_t maxEntrySize)
    : path_(path), maxEntrySize_(maxEntrySize) {
    // With an error code these calls report failure instead of throwing filesystem_error, so
    // callers see only AssetArchiveError for a bad path. A directory is refused here too.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw AssetArchiveError("cannot open archive " + path.string() + ": no such file");
    fileSize_ = std::filesystem::file_size(path, ec);
    if (ec)
        throw AssetArchiveError("cannot open archive " + path.string() + ": " + ec.message());
    int code = 0;
    zip_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip_)
        throw AssetArchiveError("cannot open archive " + path.string() + ": " + ZipErrorText(code));
}

void AssetArchive::Unload() {
    if (zip_) {
        zip_discard(zip_);  // read-only: nothing to write back
        // The null handle marks the archive as unloaded and turns a second call, such as the
        // destructor's, into a no-op.
        zip_ = nullptr;
    }
}

int64_t AssetArchive::Locate(std::string_view name) const {
    // A name with a NUL byte would be cut short by libzip and find another entry.
    if (!zip_ || name.find('\0') != std::string_view::npos)
        return -1;
    // The view need not end in a NUL byte, hence the copy. Flags of 0 ask for an exact,
    // case-sensitive match, and -1 comes back when there is none.
    return zip_name_locate(zip_, std::string(name).c_str(), 0);
}

std::vector<std::string> AssetArchive::EntryNames() const {
    std::vector<std::string> names;
    if (!zip_)
        return names;
    zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
        // Entries whose name libzip cannot give are skipped, so the list can be shorter than the
        // entry count.
        if (name)
            names.emplace_back(name);
    }
    return names;
}

uint64_t AssetArchive::UncompressedSize() const {
    if (!zip_)
        return 0;
    uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // The sum stops at the largest uint64_t instead of wrapping: the room left is compared
        // before adding, so a total 10 short of the maximum plus a size of 20 gives the maximum.
        // Entries of unknown size add nothing.
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            total = st.size > std::numeric_limits<uint64_t>::max() - total ? std::numeric_limits<uint64_t>::max()
                                                                           : total + st.size;
    }
    return total;
}

template <typename Buffer>
Buffer AssetArchive::Read(std::string_view name) const {
    const std::string where = Quoted(name) + " in " + path_.string();
    if (!zip_)
        throw AssetArchiveError("cannot load " + where + ": archive is unloaded");
    zip_int64_t index = Locate(name);
    if (index < 0)
        throw AssetArchiveError("no entry " + where);

    zip_stat_t st;
    zip_stat_init(&st);
    // A successful call may still leave fields unset; the valid bits tell whether both sizes can
    // be used by the checks below.
    if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE))
        throw AssetArchiveError("damaged entry " + where + ": no size");
    // Compressed data lies inside the file, so it cannot be larger than the file. This also bounds
    // comp_size before it is multiplied below.
    if (st.comp_size > fileSize_)
        throw AssetArchiveError("damaged entry " + where + ": larger than the archive");
    if (st.size > maxEntrySize_)
        throw AssetArchiveError("entry too large " + where + ": " + std::to_string(st.size) + " bytes");
    // The extra 1024 leaves room for tiny entries: 100 compressed bytes may claim up to 111024.
    if (st.size > st.comp_size * MAX_EXPANSION + 1024)
        throw AssetArchiveError("damaged entry " + where + ": impossible size");

    zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        throw AssetArchiveError("damaged entry " + where + ": " + zip_strerror(zip_));

    // One byte more than the header promises, so an entry that holds more
    // than it claims is caught instead of silently cut.
    Buffer bytes(static_cast<size_t>(st.size) + 1, typename Buffer::value_type{});
    uint64_t got = 0;
    std::string failure;
    // One zip_fread may return less than asked, so reading goes on until the end, an error or a
    // full buffer. For a claimed size of 10 the buffer holds 11: an entry of 12 bytes fills it,
    // got is 11, and the comparison below refuses it.
    while (got < bytes.size()) {
        zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            failure = zip_file_strerror(file);
            break;
        }
        if (n == 0)
            break;
        got += static_cast<uint64_t>(n);
    }
    // The entry is closed before either throw below; the failure text was copied because it
    // belongs to the file handle.
    zip_fclose(file);
    if (!failure.empty())
        throw AssetArchiveError("damaged entry " + where + ": " + failure);
    if (got != st.size)
        throw AssetArchiveError("damaged entry " + where + ": " + std::to_string(got) +
                                " bytes instead of " + std::to_string(st.size));
    // Drops the spare byte, so the caller gets exactly the claimed size.
    bytes.resize(static_cast<size_t>(st.size));
    return bytes;
}

std::vector<uint8_t> AssetArchive::LoadBytes(std::string_view name) const {
    return Read<std::vector<uint8_t>>(name);
}

std::string AssetArchive::LoadText(std::string_view name) const {
    return Read<std::string>(name);
}
