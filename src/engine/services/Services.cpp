/*
 * Wires the folders, preferences and web facility of one run, with the real web class chosen at
 * compile time by platform. Open prepares the folders first, because both RemoveLeftoverFiles and
 * the preferences path need the data folder they give.
 */
#include "engine/services/Services.h"

#ifdef __EMSCRIPTEN__
#include "engine/services/web/FetchWebRequests.h"
using RealWebRequests = FetchWebRequests;  // the browser's fetch()
#else
#include "engine/services/CurlWebRequests.h"
using RealWebRequests = CurlWebRequests;
#endif
#include "engine/services/FilePreferences.h"
#include "engine/services/FolderWebRequests.h"
#include "engine/services/Leftovers.h"
#include "engine/services/MemoryPreferences.h"

Services Services::Open(const ServicesConfig& config) {
    Folders folders = Folders::Prepare(config.assetsDir, config.dataDir);
    RemoveLeftoverFiles(folders.PersistentDataPath());
    auto preferences = std::make_unique<FilePreferences>(
        std::filesystem::path(folders.PersistentDataPath()) / FilePreferences::FILE_NAME);
    // The preferences path was built above, before folders is moved from here.
    return Services{std::move(folders), std::move(preferences), MakeWeb(config)};
}

std::unique_ptr<IWebRequests> Services::MakeWeb(const ServicesConfig& config) {
    // A local bucket takes precedence over the real facility, and config.web is then not used.
    if (!config.localBucket.empty())
        return std::make_unique<FolderWebRequests>(config.localBucket);
    return std::make_unique<RealWebRequests>(config.web);
}

Services Services::ForTests(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir) {
    return Services{Folders(assetsDir, dataDir), std::make_unique<MemoryPreferences>(),
                    std::make_unique<FakeWebRequests>()};
}
