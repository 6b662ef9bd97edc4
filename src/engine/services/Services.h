#pragma once
// The engine services of one run, made together so the app wires them in one
// place: the two folders, the stored preferences (in the data folder) and the
// web-request facility. `Open` makes the real ones; `ForTests` makes in-memory
// preferences and a fake web facility over a given data folder. The engine
// pumps `web->Update()` once per frame. The shared random generator has its own
// slot (Random.h).

#include <filesystem>
#include <memory>

#include "engine/services/Folders.h"
#include "engine/services/Preferences.h"
#include "engine/services/WebRequests.h"

struct ServicesConfig {
    std::filesystem::path assetsDir;      // the streaming-assets folder (--assets)
    std::filesystem::path dataDir;        // --data-dir; empty: the XDG default
    WebRequestOptions web;                // timeouts, CA file from the settings
    std::filesystem::path localBucket;    // not empty: web requests are answered from this folder
};

struct Services {
    Folders folders;
    std::unique_ptr<IPreferences> preferences;
    std::unique_ptr<IWebRequests> web;

    // Throws what Folders::Prepare throws when the data folder is unusable.
    static Services Open(const ServicesConfig& config);
    // The web facility the config asks for: the local bucket's or the real one.
    static std::unique_ptr<IWebRequests> MakeWeb(const ServicesConfig& config);
    static Services ForTests(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir);
};
