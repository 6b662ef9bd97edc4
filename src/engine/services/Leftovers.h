#pragma once
// What a run killed in the middle of a write leaves in the data folder: the
// temporary file of an atomic write ("NAME.tmp-PID", engine/AtomicFile.h) and
// a level set's download before its check (".levelsN.download"). Removed at
// start, before anything reads the folder; the finished files beside them are
// whole (the old or the new version). A temporary of a game still running
// (another window on the same folder) is left alone.

#include <filesystem>

// Removes the leftovers directly in `folder`; returns how many were removed.
int RemoveLeftoverFiles(const std::filesystem::path& folder);
