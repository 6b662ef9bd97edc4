// The preferences file on arbitrary bytes: it is either read, and then writes
// back and reads again to the same values, or it is set aside as damaged and
// the defaults are used. Never a crash, and never a file left that will not load.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/services/FilePreferences.h"

namespace {

namespace fs = std::filesystem;

fs::path ScratchFolder() {
    static const fs::path path = fs::temp_directory_path() / ("fuzz_preferences-" + std::to_string(getpid()));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetQuiet(true);
    const fs::path folder = ScratchFolder();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const fs::path file = folder / FilePreferences::FILE_NAME;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    FilePreferences first(file);
    if (!first.DamagedCopy().empty()) {
        if (fs::exists(file) || !fs::exists(first.DamagedCopy()))
            std::abort();   // a damaged file is moved aside, not left or lost
        return 0;
    }
    // Written back by a change, the values read again the same.
    first.SetString("fuzz.marker", "x");
    first.DeleteKey("fuzz.marker");
    const std::string written = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    }();
    FilePreferences second(file);
    if (!second.DamagedCopy().empty())
        std::abort();
    if (second.Values() != first.Values())
        std::abort();
    (void)written;
    return 0;
}
