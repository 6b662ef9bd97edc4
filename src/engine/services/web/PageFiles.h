#pragma once
// Files the browser build takes from the page's own folder on the server. The
// level archives levels0 ... levels14 are served next to the page rather than
// packed into its data file: when an archive that should be in the assets
// folder is not there yet, the browser's AssetArchive fetches it from the page
// folder first (the game waits for it), keeps it in the in-memory file system
// for the rest of the visit and then opens it as usual.

#include <filesystem>
#include <string>

// The folder whose missing archives come from the page folder ("/assets"
// unless set; an empty path turns fetching off).
void SetPageFilesFolder(const std::filesystem::path& folder);

// Whether `path` lies directly in that folder.
bool IsPageFile(const std::filesystem::path& path);

// Fetches the page folder's file of that name into `path`, replacing it whole
// (written aside, then renamed). Waits for the browser; false when the server
// does not have it or cannot be reached, leaving `path` as it was.
bool FetchPageFile(const std::string& name, const std::filesystem::path& path);
