/*
 * A download runs in the page while the calling C++ code is suspended, and its outcome comes back
 * as a single number that decides between success and a logged error. Which paths qualify depends
 * on one folder setting shared by the functions here.
 */
#include "engine/services/web/PageFiles.h"

#include <emscripten.h>

#include "engine/Log.h"

namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder = "/assets";
    return folder;
}

// The HTTP status, or -1 when nothing came back; 200 once the file is in place.
EM_ASYNC_JS(int, crossword_fetch_page_file, (const char* namePtr, const char* pathPtr), {
    const name = UTF8ToString(namePtr);
    const target = UTF8ToString(pathPtr);
    try {
        const response = await fetch(name, {credentials : 'same-origin'});
        // A failed response with status 0 becomes -1, so the log says "no answer" rather than
        // "HTTP 0".
        if (!response.ok)
            return response.status || -1;
        const bytes = new Uint8Array(await response.arrayBuffer());
        const aside = target + '.part';
        FS.writeFile(aside, bytes);
        FS.rename(aside, target);
        return 200;
    } catch (e) {
        return -1;
    }
});

}  // namespace

void SetPageFilesFolder(const std::filesystem::path& folder) {
    Folder() = folder.lexically_normal();
}

bool IsPageFile(const std::filesystem::path& path) {
    // For "/assets/x/../levels3" the normalized parent is "/assets", which matches;
    // "/assets/x/levels3" does not.
    return !Folder().empty() && path.lexically_normal().parent_path() == Folder();
}

bool FetchPageFile(const std::string& name, const std::filesystem::path& path) {
    // Only plain file names: nothing that climbs out of the page folder.
    if (name.empty() || name.find_first_of("/\\?#%") != std::string::npos || name == "." || name == "..")
        return false;
    const int status = crossword_fetch_page_file(name.c_str(), path.c_str());
    if (status == 200) {
        Log::Info("Fetched " + name + " from the page");
        return true;
    }
    Log::Error("Could not fetch " + name + " from the page (" +
               (status < 0 ? std::string("no answer") : "HTTP " + std::to_string(status)) + ")");
    return false;
}
