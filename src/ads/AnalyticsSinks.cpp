/*
 * Builds one JSON object per event and appends it to the channel's own file. Both classes start
 * from the same skeleton of time, event name and empty params, fill in the params, and hand the
 * finished line to their JsonLinesFile. Keys are written in the order they were inserted, because
 * the objects are ordered_json.
 */
#include "ads/AnalyticsSinks.h"

#include "engine/Clock.h"

namespace {

nlohmann::ordered_json Line(const Clock* clock, const std::string& event) {
    nlohmann::ordered_json line;
    // Without a clock the "time" key is left out entirely, not written as null.
    if (clock)
        line["time"] = clock->Now().ToString();
    line["event"] = event;
    line["params"] = nlohmann::ordered_json::object();
    return line;
}

void AddExtra(nlohmann::ordered_json& params, const AnalyticsExtraData& extra) {
    for (const auto& [name, value] : extra)
        params[name] = value;
}

}  // namespace

FileAnalyticsSdk::FileAnalyticsSdk(const std::filesystem::path& dataFolder, const Clock* clock, uintmax_t maxBytes)
    : file_(dataFolder / FILE_NAME, maxBytes), clock_(clock) {}

void FileAnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line = Line(clock_, name);
    // ordered_json keeps its members in a vector, so adding another key to `line` after this could
    // leave the reference dangling; Line has put in all three keys beforehand.
    auto& params = line["params"];
    // A repeated parameter name overwrites the earlier value, so the last one wins.
    for (const auto& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    file_.Append(line);
}

FileEngineAnalytics::FileEngineAnalytics(const std::filesystem::path& dataFolder, const Clock* clock,
                                         uintmax_t maxBytes)
    : file_(dataFolder / FILE_NAME, maxBytes), clock_(clock) {}

void FileEngineAnalytics::Level(const char* event, const std::string& levelName, const AnalyticsExtraData& extra) {
    nlohmann::ordered_json line = Line(clock_, event);
    auto& params = line["params"];
    params["level_name"] = levelName;
    // Extra data goes in last, so an entry named "level_name" would replace the level name.
    AddExtra(params, extra);
    file_.Append(line);
}

void FileEngineAnalytics::LevelStart(const std::string& levelName, const AnalyticsExtraData& extra) {
    Level("level_start", levelName, extra);
}

void FileEngineAnalytics::LevelComplete(const std::string& levelName, const AnalyticsExtraData& extra) {
    Level("level_complete", levelName, extra);
}

void FileEngineAnalytics::ItemSpent(CurrencyType currencyType, const std::string& transactionContext,
                                    int64_t amount, const std::string& itemId,
                                    const std::optional<std::string>& itemType,
                                    const std::optional<std::string>& level,
                                    const std::optional<std::string>& transactionId,
                                    const AnalyticsExtraData& extra) {
    nlohmann::ordered_json line = Line(clock_, "item_spent");
    auto& params = line["params"];
    params["currency_type"] = currencyType == CurrencyType::Soft ? "soft" : "premium";
    params["transaction_context"] = transactionContext;
    params["amount"] = amount;
    params["item_id"] = itemId;
    // Absent optionals leave their keys out, so the hint event from Analytics has "level" but
    // neither "item_type" nor "transaction_id".
    if (itemType)
        params["item_type"] = *itemType;
    if (level)
        params["level"] = *level;
    if (transactionId)
        params["transaction_id"] = *transactionId;
    AddExtra(params, extra);
    file_.Append(line);
}
