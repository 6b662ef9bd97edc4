// A downloaded level-set archive on arbitrary bytes: opening it, listing and
// loading every entry, and the whole-set check the downloads run before a set
// is kept. Each step either works or refuses the file with its own error (or a
// list of problems); a crash, a hang or a huge allocation is a bug.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/services/AssetArchive.h"
#include "remote/LevelSetCheck.h"

namespace {

std::filesystem::path ScratchFile() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz_level_archive-" + std::to_string(getpid()) + ".zip");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetQuiet(true);
    const std::filesystem::path path = ScratchFile();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        AssetArchive archive(path, 1 << 20);
        for (const std::string& name : archive.EntryNames()) {
            if (!archive.HasEntry(name))
                std::abort();   // a listed entry must be found by its name
            try {
                const std::string text = archive.LoadText(name);
                if (text.size() > size * 1100 + 4096)
                    std::abort();  // more than deflate can expand these bytes to
            } catch (const AssetArchiveError&) {
            }
        }
        archive.Unload();
    } catch (const AssetArchiveError&) {
    }
    const std::vector<std::string> problems = CheckLevelSetArchive(path, 0);
    (void)problems;
    return 0;
}
