#pragma once
// Writing a file so that a crash at any moment leaves either the old file or the
// new one, never a torn one: the bytes go to a temporary file in the same folder,
// which is flushed to disk and renamed over the target, and the folder itself is
// flushed so the rename survives a power cut. Save files, preferences and
// downloads all go through here, so a test can make every write fail at once.

#include <filesystem>
#include <functional>
#include <string_view>

// Throws std::system_error when the file cannot be written; the old file, if any,
// is then untouched and no temporary file is left behind.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Tests only: a hook run before every write; it may throw to simulate a full disk
// or a read-only folder. An empty function removes it.
void SetWriteFaultHook(std::function<void(const std::filesystem::path&)> hook);

// Runs after every successful write with the path written. The browser build
// copies its data folder to the browser's storage then (natively none is set).
// An empty function removes it.
void SetPersistentDataChangedHook(std::function<void(const std::filesystem::path&)> hook);

// Runs the hook above; for writers that change the data folder without
// WriteFileAtomically (appending to a file, say).
void NotifyPersistentDataChanged(const std::filesystem::path& path);
