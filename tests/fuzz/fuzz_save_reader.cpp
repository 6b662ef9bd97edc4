// The save-file reader on arbitrary bytes: it either yields a record, which
// must then write and read back to the same record, or refuses the bytes with
// SaveFileError. Anything else (a crash, a hang, a huge allocation) is a bug.
// The one-pass reader, whenever it answers instead of handing the bytes over,
// must answer as the graph reader does.

#include "core/SaveFile.h"
#include "core/SaveFileReaders.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    UserData onePass;
    SaveFileReaders::OnePass answer = SaveFileReaders::ReadOnePass(bytes, onePass);
    std::optional<UserData> user;
    try {
        user = SaveFileReaders::ReadThroughGraph(bytes);
    } catch (const SaveFileError&) {
        if (answer != SaveFileReaders::OnePass::Unusual)
            std::abort();
        return 0;
    }
    if (answer == SaveFileReaders::OnePass::Record && !(user && *user == onePass))
        std::abort();
    if (answer == SaveFileReaders::OnePass::NullRoot && user)
        std::abort();
    if (user) {
        std::optional<UserData> again = SaveFile::Decode(SaveFile::Encode(*user));
        if (!again || !(*again == *user))
            std::abort();
    }
    return 0;
}
