/*
 * Keeps string and integer values in one ordered map; a getter hands out the stored value only
 * when its kind matches and the default otherwise. The setters and deletions edit the map first
 * and call the virtual Changed afterwards, so an override sees the finished state.
 */
#include "engine/services/MemoryPreferences.h"

#include <nlohmann/json.hpp>

namespace {

// Replaces every byte that is not part of valid UTF-8 by U+FFFD, so that what
// is kept in memory is exactly what the file can hold.
std::string ValidUtf8(std::string_view text) {
    nlohmann::json j = std::string(text);
    // The replace handler writes U+FFFD where the default handler would throw on a bad byte.
    // Parsing the quoted text again undoes the escapes that dump added.
    std::string quoted = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(quoted).get<std::string>();
}

}  // namespace

std::string MemoryPreferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

int32_t MemoryPreferences::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const int32_t* number = std::get_if<int32_t>(&it->second);
    return number ? *number : defaultValue;
}

void MemoryPreferences::SetString(const std::string& key, std::string_view value) {
    values_[key] = ValidUtf8(value);
    Changed();
}

void MemoryPreferences::SetInt(const std::string& key, int32_t value) {
    values_[key] = value;
    Changed();
}

bool MemoryPreferences::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void MemoryPreferences::DeleteKey(const std::string& key) {
    // erase returns how many entries went, so deleting an absent key does not call Changed.
    if (values_.erase(key))
        Changed();
}

void MemoryPreferences::DeleteAll() {
    values_.clear();
    Changed();
}
