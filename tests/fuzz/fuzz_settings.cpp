// The installation settings on arbitrary text: always some settings back, and
// neither the summary nor any log line depends on the bucket's keys, whatever
// the file held.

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
    // Nor may the reader's lines: the same file with other keys must be logged
    // alike. (Looking for the keys in the lines found a key that happened to
    // read like part of a fixed message, "is not a text, left unset".) A key is
    // only set when the text was a JSON object, so its lines come from the
    // values alone and the object written out again reads the same.
    nlohmann::json withOtherKeys = settings.raw;
    bool keySet = false;
    if (auto bucket = withOtherKeys.find("bucket"); bucket != withOtherKeys.end() && bucket->is_object())
        for (const char* name : {"secretKey", "accessKey"})
            if (auto key = bucket->find(name); key != bucket->end() && key->is_string() && !key->empty()) {
                *key = "\x01other key\x01";
                keySet = true;
            }
    const std::string otherText = withOtherKeys.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (keySet && otherText.size() <= Settings::MAX_FILE_BYTES) {
        std::vector<std::string> otherLines;
        const int other = Log::AddListener([&](bool, std::string_view line) { otherLines.emplace_back(line); });
        Settings::FromJson(otherText, "fuzz");
        Log::RemoveListener(other);
        if (otherLines != lines)
            std::abort();
    }
    if (!settings.raw.is_object())
        std::abort();
    return 0;
}
