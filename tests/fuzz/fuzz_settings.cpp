// The installation settings on arbitrary text: always some settings back, and
// no log line ever quotes the bucket's keys, whatever the file held.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/Settings.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetQuiet(true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    const int listener = Log::AddListener([&](bool, std::string_view line) { lines.emplace_back(line); });
    const Settings settings = Settings::FromJson(text, "fuzz");
    Log::RemoveListener(listener);

    // The summary must not change with the keys' values, only with whether they
    // are set: a key that happens to read like part of its fixed text is no leak.
    Settings otherKeys = settings;
    for (std::string* key : {&otherKeys.bucket.secretKey, &otherKeys.bucket.accessKey})
        if (!key->empty())
            *key = "\x01other key\x01";
    if (settings.Summary() != otherKeys.Summary())
        std::abort();
    // The reader's lines are fixed texts; only keys long enough not to turn up
    // there by chance are looked for.
    for (const std::string* secret : {&settings.bucket.secretKey, &settings.bucket.accessKey}) {
        if (secret->size() < 16)
            continue;
        for (const std::string& line : lines)
            if (line.find(*secret) != std::string::npos)
                std::abort();
    }
    if (!settings.raw.is_object())
        std::abort();
    return 0;
}
