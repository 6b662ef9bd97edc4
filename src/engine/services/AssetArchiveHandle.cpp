// What both AssetArchive builds share: the archive handle (libzip's natively,
// the browser's own reader there) moves with the object and is released by
// Unload, which each build defines; JSON entries are read from LoadText.
#include "engine/services/AssetArchive.h"

#include <utility>

AssetArchive::~AssetArchive() {
    Unload();
}

AssetArchive::AssetArchive(AssetArchive&& other) noexcept
    : path_(std::move(other.path_)),
      maxEntrySize_(other.maxEntrySize_),
      fileSize_(other.fileSize_),
      zip_(std::exchange(other.zip_, nullptr)) {}

AssetArchive& AssetArchive::operator=(AssetArchive&& other) noexcept {
    if (this != &other) {
        Unload();
        path_ = std::move(other.path_);
        maxEntrySize_ = other.maxEntrySize_;
        fileSize_ = other.fileSize_;
        zip_ = std::exchange(other.zip_, nullptr);
    }
    return *this;
}

bool AssetArchive::HasEntry(std::string_view name) const {
    return Locate(name) >= 0;
}

nlohmann::json AssetArchive::LoadJson(std::string_view name) const {
    std::string text = LoadText(name);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw AssetArchiveError("damaged entry \"" + std::string(name) + "\" in " + path_.string() +
                                ": not JSON: " + e.what());
    }
}
