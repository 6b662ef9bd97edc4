// The save-file reader on arbitrary bytes: it either yields a record, which
// must then write and read back to the same record, or refuses the bytes with
// SaveFileError. Anything else (a crash, a hang, a huge allocation) is a bug.

#include "core/SaveFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<UserData> user;
    try {
        user = SaveFile::Decode(bytes);
    } catch (const SaveFileError&) {
        return 0;
    }
    if (user) {
        std::optional<UserData> again = SaveFile::Decode(SaveFile::Encode(*user));
        if (!again || !(*again == *user))
            std::abort();
    }
    return 0;
}
