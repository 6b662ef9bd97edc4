#pragma once
// A level archive taken apart into its entries and put together again, for
// tests that serve a damaged copy of a sound set.

#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Name and bytes of each entry, in the archive's order.
using ArchiveEntries = std::vector<std::pair<std::string, std::string>>;

// The entries of the archive; none for a file that is no zip archive.
inline ArchiveEntries ReadArchiveEntries(const std::filesystem::path& archive) {
    ArchiveEntries entries;
    int error = 0;
    zip_t* in = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    for (zip_int64_t i = 0; in && i < zip_get_num_entries(in, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(in, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string bytes(stat.size, '\0');
        if (zip_file_t* file = zip_fopen_index(in, static_cast<zip_uint64_t>(i), 0)) {
            zip_fread(file, bytes.data(), stat.size);
            zip_fclose(file);
        }
        entries.emplace_back(stat.name, std::move(bytes));
    }
    if (in)
        zip_close(in);
    return entries;
}

// Writes the entries as a new archive at `target`; a later entry of a name
// already written takes its place.
inline void WriteArchive(const std::filesystem::path& target, const ArchiveEntries& entries) {
    int error = 0;
    zip_t* out = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!out)
        return;
    for (const auto& [name, bytes] : entries)
        zip_file_add(out, name.c_str(), zip_source_buffer(out, bytes.data(), bytes.size(), 0), ZIP_FL_OVERWRITE);
    zip_close(out);
}
