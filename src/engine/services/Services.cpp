#include "engine/services/Services.h"

#include "engine/services/CurlWebRequests.h"
#include "engine/services/FilePreferences.h"
#include "engine/services/FolderWebRequests.h"
#include "engine/services/MemoryPreferences.h"

Services Services::Open(const ServicesConfig& config) {
    Folders folders = Folders::Prepare(config.assetsDir, config.dataDir);
    auto preferences = std::make_unique<FilePreferences>(
        std::filesystem::path(folders.PersistentDataPath()) / FilePreferences::FILE_NAME);
    std::unique_ptr<IWebRequests> web;
    if (!config.localBucket.empty())
        web = std::make_unique<FolderWebRequests>(config.localBucket);
    else
        web = std::make_unique<CurlWebRequests>(config.web);
    return Services{std::move(folders), std::move(preferences), std::move(web)};
}

Services Services::ForTests(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir) {
    return Services{Folders(assetsDir, dataDir), std::make_unique<MemoryPreferences>(),
                    std::make_unique<FakeWebRequests>()};
}
