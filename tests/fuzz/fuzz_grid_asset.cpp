// Feeds arbitrary bytes to the level asset reader: it must either refuse them
// with GridAssetError or return a grid that keeps its rules, writes back to
// JSON and reads back to the same JSON.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "crossword/GridAsset.h"
#include "crossword/GridInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Grid grid;
    try {
        grid = ReadGridAsset(bytes, "fuzz");
    } catch (const GridAssetError&) {
        return 0;
    }
    CheckGridInvariants(grid, "fuzz");
    const std::string written = WriteGridAsset(grid);
    const Grid again = ReadGridAsset(written, "fuzz again");
    if (WriteGridAsset(again) != written)
        std::abort();
    return 0;
}
