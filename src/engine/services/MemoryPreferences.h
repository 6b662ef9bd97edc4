#pragma once
// Preferences held in memory only: the test implementation of IPreferences and
// the base of FilePreferences, which stores them after every change.

#include <map>
#include <string>
#include <variant>

#include "engine/services/Preferences.h"

class MemoryPreferences : public IPreferences {
public:
    using Value = std::variant<std::string, int32_t>;

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    // Text that is not valid UTF-8 is stored with U+FFFD in place of the bad bytes.
    void SetString(const std::string& key, std::string_view value) override;
    void SetInt(const std::string& key, int32_t value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override { return true; }

    const std::map<std::string, Value>& Values() const { return values_; }

protected:
    // Runs after every change of the values.
    virtual void Changed() {}
    void ReplaceAll(std::map<std::string, Value> values) { values_ = std::move(values); }

private:
    std::map<std::string, Value> values_;
};
