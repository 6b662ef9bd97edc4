#pragma once
// A read-only asset archive: one zip file (a level set, say) whose named entries
// are loaded as bytes, text or JSON. The archive is opened once and stays open
// until Unload or destruction; everything loaded from it is a copy that outlives
// it. Archives come from disk and from downloads, so nothing in one is trusted:
// an entry larger than the archive could hold, larger than the entry limit, or
// one whose bytes do not match its header is refused with an exception instead
// of being allocated or returned. Pictures are decoded by the engine
// (Backend::LoadTexture) from the bytes loaded here.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Every failure of an archive: cannot open, missing entry, damaged entry.
class AssetArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetArchive {
public:
    // Largest entry the game ever loads (a level picture is well below it).
    static constexpr uint64_t DEFAULT_MAX_ENTRY_SIZE = 32ull * 1024 * 1024;

    // Opens the zip file; throws AssetArchiveError naming the path when it is
    // missing, unreadable or not a zip archive.
    explicit AssetArchive(const std::filesystem::path& path,
                          uint64_t maxEntrySize = DEFAULT_MAX_ENTRY_SIZE);
    ~AssetArchive();
    AssetArchive(AssetArchive&& other) noexcept;
    AssetArchive& operator=(AssetArchive&& other) noexcept;
    AssetArchive(const AssetArchive&) = delete;
    AssetArchive& operator=(const AssetArchive&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool IsLoaded() const { return zip_ != nullptr; }

    // Entry names are exact (letter case matters), with '/' between folders.
    bool HasEntry(std::string_view name) const;
    std::vector<std::string> EntryNames() const;
    // The sum of every entry's size as the archive's directory gives it
    // (loading an entry checks that it really has that size); 0 once unloaded.
    uint64_t UncompressedSize() const;

    // Throw AssetArchiveError naming the entry when it is missing or damaged,
    // and when the archive has been unloaded.
    std::vector<uint8_t> LoadBytes(std::string_view name) const;
    std::string LoadText(std::string_view name) const;
    // Also throws AssetArchiveError when the entry is not valid JSON.
    nlohmann::json LoadJson(std::string_view name) const;

    // Closes the file; loaded copies stay valid. Calling it twice is harmless.
    void Unload();

private:
    template <typename Buffer>
    Buffer Read(std::string_view name) const;
    int64_t Locate(std::string_view name) const;

    std::filesystem::path path_;
    uint64_t maxEntrySize_ = DEFAULT_MAX_ENTRY_SIZE;
    uint64_t fileSize_ = 0;
    struct zip* zip_ = nullptr;
};
