// The script reader on arbitrary text: it never throws, every command it keeps
// names a real line, waits stay within their limits, and a script with an
// error says which line.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ScriptReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Script script = ReadScript(text);
    const int64_t lines = 1 + static_cast<int64_t>(std::count(text.begin(), text.end(), '\n'));
    int previous = 0;
    for (const ScriptCommand& command : script.commands) {
        if (command.line < 1 || command.line > lines || command.line < previous)
            std::abort();
        previous = command.line;
        if (command.op == ScriptOp::Frames && (command.frames < 0 || command.frames > SCRIPT_MAX_FRAMES))
            std::abort();
        if (command.op == ScriptOp::Seconds &&
            (!std::isfinite(command.seconds) || command.seconds < 0 || command.seconds > SCRIPT_MAX_SECONDS))
            std::abort();
        for (float v : {command.x1, command.y1, command.x2, command.y2})
            if (!std::isfinite(v))
                std::abort();
    }
    if (script.error && (script.error->line < 1 || script.error->line > lines || script.error->message.empty()))
        std::abort();
    return 0;
}
