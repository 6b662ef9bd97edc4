#pragma once
// The debug log: one plain line of text per event, at two levels only (a line
// and an error). Lines go to stderr, to the log file in the data folder once one
// is set, and to every listener (scripted runs use one to expect lines).
// Never pass a secret to it.
//
// Lines often quote outside input (a name inside a downloaded archive, a
// server's error), so every line is made safe here: control characters are
// written as escapes ("\n", "\x1b"), so one event is always one line and no
// text can forge a line of its own, and a line longer than MAX_LINE_BYTES is
// cut with a note of how much was left out. Listeners get the line as written.
//
// The log file is opened only when it is a regular file (a pipe, a folder or a
// link in its place is moved aside and a new file started), never blocks, and
// is rotated once it passes MAX_FILE_BYTES: the full file becomes NAME.1
// (replacing the one before) and a new file is started.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Log {

inline constexpr size_t MAX_LINE_BYTES = 1000;
inline constexpr uintmax_t MAX_FILE_BYTES = 1u << 20;

using Listener = std::function<void(bool isError, std::string_view line)>;

void Info(std::string_view line);
void Error(std::string_view line);

// The text with every control character (below 0x20, and 0x7F) written as an
// escape; other bytes, UTF-8 letters among them, stay as they are. The tools
// print outside input through it too.
std::string Escaped(std::string_view text);

// Appends every later line to this file (created if missing). An empty path stops it.
void SetFile(const std::filesystem::path& path);
// Silences stderr (tests); the file and listeners still receive lines.
void SetQuiet(bool quiet);

int AddListener(Listener listener);
void RemoveListener(int id);

}  // namespace Log
