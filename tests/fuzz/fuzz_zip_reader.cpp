// The browser's zip reader on arbitrary bytes: reading the directory, then
// every entry, with an inflater that hands back what it is given (so the
// reader's own size and CRC checks meet every kind of lie). Each step either
// works or refuses the bytes with an AssetArchiveError; a crash, a hang, a
// huge allocation or any other exception is a bug.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/services/ZipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    try {
        ZipReader reader(std::make_unique<MemoryZipSource>(std::move(bytes)), "fuzz.zip",
                         [](const std::vector<uint8_t>& deflated, uint64_t) { return deflated; },
                         1 << 20);
        for (const ZipReader::Entry& entry : reader.Entries()) {
            try {
                reader.Read(entry.name);
            } catch (const AssetArchiveError&) {
            }
        }
    } catch (const AssetArchiveError&) {
    }
    return 0;
}
