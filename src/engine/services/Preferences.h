#pragma once
// Stored preferences: small strings and 32-bit integers by key that survive
// restarts (the chosen language, the accepted terms, the daily-gift streak).
// `IPreferences` is what the game uses; `FilePreferences` keeps them in one file
// of the persistent data folder, `MemoryPreferences` only in memory (tests, and
// the base of the file one). A key holds either a string or an int: setting it
// with the other kind replaces it, and reading it as the other kind gives the
// default, as a missing key does.

#include <cstdint>
#include <string>
#include <string_view>

class IPreferences {
public:
    virtual ~IPreferences() = default;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    virtual void SetString(const std::string& key, std::string_view value) = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every change is stored before its call returns; Save only retries a write
    // that failed. False while the stored copy lags behind.
    virtual bool Save() = 0;
};
