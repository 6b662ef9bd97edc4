/*
 * Collects named entries in memory and turns them into one zip archive with libzip. Add only
 * queues an entry; Finish builds the archive in a growing memory buffer, closes it and reads the
 * result back as a string. Finish leaves the queue as it was, and libzip errors surface there as
 * exceptions.
 */
#include "ZipWriter.h"

#include <ctime>
#include <memory>
#include <stdexcept>

#include <zip.h>

namespace {

[[noreturn]] void Fail(const std::string& what, zip_error_t* error) {
    throw std::runtime_error("cannot write the archive: " + what + " (" + zip_error_strerror(error) + ")");
}

// libzip turns times into the zip's local date and time, so the moment chosen
// is 2020-01-01 00:00 in the local time zone: the stamp is the same everywhere.
time_t FixedStamp() {
    // tm_year counts from 1900 and tm_mon from 0, so 120 and 0 mean January 2020; tm_isdst -1 lets
    // mktime work out daylight saving.
    std::tm local{};
    local.tm_year = 120;
    local.tm_mon = 0;
    local.tm_mday = 1;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

}  // namespace

void ZipWriter::Add(std::string name, std::string bytes, bool compress) {
    entries_.push_back({std::move(name), std::move(bytes), compress});
}

std::string ZipWriter::Finish() const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        Fail("no memory", &error);
    // Closing or discarding the archive drops its reference to the buffer; this extra one keeps
    // the buffer alive for reading back.
    zip_source_keep(buffer);
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, &zip_source_free);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive)
        Fail("cannot open", &error);
    const time_t stamp = FixedStamp();
    for (const Entry& entry : entries_) {
        // The final 0 leaves ownership with entries_. libzip doesn't copy the bytes and reads them
        // in zip_close, so they must stay in place until then.
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry, so the last one added
        // wins.
        const zip_int64_t index =
            data ? zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            // zip_file_add takes over the source only on success.
            if (data)
                zip_source_free(data);
            // The message belongs to the archive, so it is copied before zip_discard frees it.
            std::string message = zip_strerror(archive);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + entry.name + " to the archive: " + message);
        }
        const auto i = static_cast<zip_uint64_t>(index);
        // The Unix mode 0100644, a regular file with rw-r--r--, sits in the upper 16 bits of the
        // attributes.
        if (zip_file_set_mtime(archive, i, stamp, 0) != 0 ||
            zip_set_file_compression(archive, i, entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9) != 0 ||
            zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0) {
            std::string message = zip_strerror(archive);
            zip_discard(archive);
            throw std::runtime_error("cannot set up " + entry.name + " in the archive: " + message);
        }
    }
    // A failed zip_close leaves the archive allocated, hence the discard.
    if (zip_close(archive) != 0) {
        std::string message = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("cannot finish the archive: " + message);
    }
    std::string bytes;
    if (zip_source_open(buffer) != 0)
        Fail("cannot read back", zip_source_error(buffer));
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    // A negative size becomes 0 rather than a huge unsigned length.
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    if (read != size)
        throw std::runtime_error("cannot read back the archive");
    return bytes;
}
