#pragma once
// Reads a scripted run: plain text, one command per line, '#' starts a comment
// (outside quotes), words separated by spaces, "double quotes" around texts
// with \" and \\ inside. The whole script is read before it runs, so a typo on
// line 50 fails before line 1 runs. Reading never throws on bad input: the first
// bad line is reported with its number. See docs/scripts.md for the commands.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ScriptOp {
    Frames, Seconds, Tap, TapAt, Drag, Touch, Key, Type,
    Expect, ExpectScene, ExpectLog, WaitLog, Dump, Screenshot, Quit
};

enum class ScriptCheck { Active, Inactive, Interactable, NotInteractable, Text, Sprite };

enum class ScriptTouchPhase { Begin, Move, End, Cancel };

struct ScriptCommand {
    int line = 0;              // 1-based line number in the script
    std::string source;        // the line as written
    ScriptOp op = ScriptOp::Frames;
    std::string name;          // node name or path, scene name, key, file
    std::string text;          // expected text or sprite, typed text, log line
    ScriptCheck check = ScriptCheck::Active;
    int64_t frames = 0;
    double seconds = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int64_t touchId = 0;
    ScriptTouchPhase phase = ScriptTouchPhase::Begin;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;   // set when a line could not be read
};

// Longest waits a script may ask for (a typo like "frames 6000000" fails instead
// of running for a day).
constexpr int64_t SCRIPT_MAX_FRAMES = 60 * 60 * 10;
constexpr double SCRIPT_MAX_SECONDS = 60 * 10;

Script ReadScript(std::string_view text);

// Splits one line into words; nullopt (with a reason) for an unterminated quote.
std::optional<std::vector<std::string>> SplitScriptLine(std::string_view line, std::string& error);
