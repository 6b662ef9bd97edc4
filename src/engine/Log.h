#pragma once
// The debug log: one plain line of text per event, at two levels only (a line
// and an error). Lines go to stderr, to the log file in the data folder once one
// is set, and to every listener (scripted runs use one to expect lines).
// Never pass a secret to it.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Log {

using Listener = std::function<void(bool isError, std::string_view line)>;

void Info(std::string_view line);
void Error(std::string_view line);

// Appends every later line to this file (created if missing). An empty path stops it.
void SetFile(const std::filesystem::path& path);
// Silences stderr (tests); the file and listeners still receive lines.
void SetQuiet(bool quiet);

int AddListener(Listener listener);
void RemoveListener(int id);

}  // namespace Log
