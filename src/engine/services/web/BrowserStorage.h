#pragma once
// The data folder of the browser build lives in the browser's IndexedDB:
// the page mounts it (emscripten's IDBFS) and loads it before the game starts,
// and while the game runs every successful write of a save file, the
// preferences or a download asks for a copy back to IndexedDB. Copies are
// coalesced (StorageSync.h) and their end is noticed in the per-frame Pump;
// the page also copies when it is hidden or closed (web/index.html).

#include "engine/services/StorageSync.h"

class BrowserStorage {
public:
    // Installs the data-changed hook of the atomic file writer; the destructor
    // removes it. One at a time.
    BrowserStorage();
    ~BrowserStorage();
    BrowserStorage(const BrowserStorage&) = delete;
    BrowserStorage& operator=(const BrowserStorage&) = delete;

    // Once per frame on the main thread: a finished copy lets the next one start.
    void Pump();

    const StorageSync& Sync() const { return sync_; }

private:
    StorageSync sync_;
    bool failing_ = false;
};
