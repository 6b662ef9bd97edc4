#pragma once
// Where analytics events go. Two channels, each behind its own interface:
// - the outside analytics SDK: named events with text or integer parameters,
//   whose predefined event and parameter names the SDK supplies (`Names`);
// - the engine's analytics service with its standard events (level start,
//   level complete, item spent).
// The game's implementations append one JSON line per event to a file in the
// data folder (analytics-sdk.jsonl, analytics-engine.jsonl; docs/ads.md).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ads/JsonLinesFile.h"

class Clock;

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

// The SDK's own names for the events and parameters the game uses.
struct AnalyticsSdkNames {
    std::string eventLevelStart = "level_start";
    std::string eventLevelEnd = "level_end";
    std::string eventSpendVirtualCurrency = "spend_virtual_currency";
    std::string parameterLevelName = "level_name";
    std::string parameterSuccess = "success";
    std::string parameterItemName = "item_name";
    std::string parameterValue = "value";
    std::string parameterVirtualCurrencyName = "virtual_currency_name";
};

class IAnalyticsEventSink {
public:
    virtual ~IAnalyticsEventSink() = default;
    virtual const AnalyticsSdkNames& Names() const = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

// Extra data of a standard event: names and texts, in order.
using AnalyticsExtraData = std::vector<std::pair<std::string, std::string>>;

enum class CurrencyType { Soft, Premium };

class IEngineAnalytics {
public:
    virtual ~IEngineAnalytics() = default;
    virtual void LevelStart(const std::string& levelName, const AnalyticsExtraData& extra) = 0;
    virtual void LevelComplete(const std::string& levelName, const AnalyticsExtraData& extra) = 0;
    virtual void ItemSpent(CurrencyType currencyType, const std::string& transactionContext, int64_t amount,
                           const std::string& itemId, const std::optional<std::string>& itemType,
                           const std::optional<std::string>& level,
                           const std::optional<std::string>& transactionId, const AnalyticsExtraData& extra) = 0;
};

// The SDK channel on disk: {"time": ..., "event": NAME, "params": {NAME: VALUE, ...}}.
class FileAnalyticsSdk : public IAnalyticsEventSink {
public:
    static constexpr const char* FILE_NAME = "analytics-sdk.jsonl";
    // `clock` (may be null: no time in the line) stamps each event with the local time.
    FileAnalyticsSdk(const std::filesystem::path& dataFolder, const Clock* clock,
                     uintmax_t maxBytes = JsonLinesFile::DEFAULT_MAX_BYTES);
    const AnalyticsSdkNames& Names() const override { return names_; }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

private:
    JsonLinesFile file_;
    const Clock* clock_;
    AnalyticsSdkNames names_;
};

// The engine channel on disk, as the service receives it: "level_start" and
// "level_complete" with "level_name" and the extra data; "item_spent" with
// "currency_type" ("soft" or "premium"), "transaction_context", "amount",
// "item_id", and "item_type", "level", "transaction_id" when given.
class FileEngineAnalytics : public IEngineAnalytics {
public:
    static constexpr const char* FILE_NAME = "analytics-engine.jsonl";
    FileEngineAnalytics(const std::filesystem::path& dataFolder, const Clock* clock,
                        uintmax_t maxBytes = JsonLinesFile::DEFAULT_MAX_BYTES);
    void LevelStart(const std::string& levelName, const AnalyticsExtraData& extra) override;
    void LevelComplete(const std::string& levelName, const AnalyticsExtraData& extra) override;
    void ItemSpent(CurrencyType currencyType, const std::string& transactionContext, int64_t amount,
                   const std::string& itemId, const std::optional<std::string>& itemType,
                   const std::optional<std::string>& level, const std::optional<std::string>& transactionId,
                   const AnalyticsExtraData& extra) override;

private:
    void Level(const char* event, const std::string& levelName, const AnalyticsExtraData& extra);
    JsonLinesFile file_;
    const Clock* clock_;
};
