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

// Whether the engine is inside Step (RoutineFrame is the running frame only then).
bool InFrame(const Engine& engine) {
    return engine.RoutineFrame() == engine.Time().frameCount;
}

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

// The scene dump as JSON text (empty before the game runs); valid until the next
// call. The page may ask while a frame waits for the browser (a picture being
// decoded, an archive being fetched) and the scene is half built: then it gets
// the dump of the last time between frames.
// Before there is any (no engine yet, or asked inside the very first frame) it
// is an empty dump: always JSON.
EMSCRIPTEN_KEEPALIVE const char* crossword_test_dump() {
    HookState& s = State();
    if (!s.engine)
        s.dump.clear();
    else if (!InFrame(*s.engine))
        s.dump = DumpScene(*s.engine).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (s.dump.empty())
        return R"({"frame":-1,"nodes":[],"scene":""})";
    return s.dump.c_str();
}

// 1 once the first scene has been on the screen and can be dumped.
EMSCRIPTEN_KEEPALIVE int crossword_test_ready() {
    HookState& s = State();
    if (!s.shown || !s.engine)
        return 0;
    return !InFrame(*s.engine) || !s.dump.empty() ? 1 : 0;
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
