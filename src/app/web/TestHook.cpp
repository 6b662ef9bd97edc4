#include "app/web/TestHook.h"

#include <string>

#include <emscripten.h>

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/SceneDump.h"

namespace {

struct HookState {
    Engine* engine = nullptr;
    Backend* backend = nullptr;
    bool shown = false;     // a frame with a scene has been drawn
    std::string dump;       // kept until the next call, for the page to read
};

HookState& State() {
    static HookState state;
    return state;
}

}  // namespace

void InstallTestHook(Engine* engine, Backend* backend) {
    HookState& s = State();
    s.engine = engine;
    s.backend = backend;
    s.shown = false;
    if (engine) {
        engine->AddFrameHook([] {
            HookState& st = State();
            if (st.engine && !st.engine->ActiveScene().empty())
                st.shown = true;
        });
    }
}

extern "C" {

// The scene dump as JSON text (empty before the game runs); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* crossword_test_dump() {
    HookState& s = State();
    s.dump = s.engine ? DumpScene(*s.engine).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) : "";
    return s.dump.c_str();
}

// 1 once the first scene has been on the screen.
EMSCRIPTEN_KEEPALIVE int crossword_test_ready() {
    return State().shown ? 1 : 0;
}

// Canvas pixels of one canvas unit, and the game canvas's origin in canvas pixels.
EMSCRIPTEN_KEEPALIVE double crossword_test_canvas_scale() {
    return State().backend ? State().backend->CanvasScale() : 0.0;
}

EMSCRIPTEN_KEEPALIVE double crossword_test_canvas_offset_x() {
    return State().backend ? State().backend->CanvasOffset().x : 0.0;
}

EMSCRIPTEN_KEEPALIVE double crossword_test_canvas_offset_y() {
    return State().backend ? State().backend->CanvasOffset().y : 0.0;
}

}  // extern "C"
