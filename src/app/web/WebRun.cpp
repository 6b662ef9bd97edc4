/*
 * Ties the browser services to one run: construction connects them to the engine and destruction
 * disconnects the test hook.
 */
#include "app/web/WebRun.h"

#include <emscripten.h>

#include "app/web/TestHook.h"
#include "engine/Engine.h"
#include "engine/services/web/PageFiles.h"

namespace {

// The page's "the game has ended" note (web/index.html).
EM_JS(void, crossword_page_game_ended, (), {
    if (typeof window !== 'undefined' && window.crosswordPage && window.crosswordPage.ended)
        window.crosswordPage.ended();
});

}  // namespace

WebRun::WebRun(Engine& engine, Backend& backend, const std::filesystem::path& assetsDir) {
    SetPageFilesFolder(assetsDir);
    // The hook captures this, so the object must outlive the frames the engine runs.
    engine.AddFrameHook([this] { storage_.Pump(); });
    InstallTestHook(&engine, &backend);
}

WebRun::~WebRun() {
    InstallTestHook(nullptr, nullptr);
}

void WebRun::GameEnded() {
    crossword_page_game_ended();
}
