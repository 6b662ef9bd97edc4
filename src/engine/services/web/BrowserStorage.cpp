/*
 * Every reported change to persistent data becomes a request to sync_, which decides when the
 * script starts a copy. The script leaves its result in a single Module field, and Pump collects
 * it on a later frame and passes the end on with Finished.
 */
#include "engine/services/web/BrowserStorage.h"

#include <emscripten.h>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

// Starts FS.syncfs towards IndexedDB; its end is only recorded (1 copied, 2 failed).
EM_JS(void, crossword_storage_copy_start, (), {
    Module.crosswordStorageCopy = 0;
    FS.syncfs(false, function(error) {
        Module.crosswordStorageCopy = error ? 2 : 1;
        if (error)
            console.error('crossword: the data could not be copied to the browser storage', error);
    });
});

// 0 while the copy runs (or none ran), then once 1 or 2.
EM_JS(int, crossword_storage_copy_poll, (), {
    const state = Module.crosswordStorageCopy | 0;
    if (state)
        Module.crosswordStorageCopy = 0;
    return state;
});

}  // namespace

BrowserStorage::BrowserStorage() : sync_([] { crossword_storage_copy_start(); }) {
    SetPersistentDataChangedHook([this](const std::filesystem::path&) { sync_.Request(); });
}

// The hook captures this, so it has to go before sync_ is destroyed.
BrowserStorage::~BrowserStorage() {
    SetPersistentDataChangedHook({});
}

void BrowserStorage::Pump() {
    if (!sync_.Running())
        return;
    const int state = crossword_storage_copy_poll();
    if (state == 0)
        return;
    const bool failed = state == 2;
    // Only a change of outcome is logged: ten failed copies in a row give one error, and the next
    // success one info line.
    if (failed && !failing_)
        Log::Error("Storage: the data folder could not be copied to the browser's storage");
    else if (!failed && failing_)
        Log::Info("Storage: the data folder is copied to the browser's storage again");
    failing_ = failed;
    sync_.Finished();
}
