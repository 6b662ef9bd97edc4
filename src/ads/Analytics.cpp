/*
 * Turns a level start, a level completion or a paid hint into one event on each of two independent
 * channels. Each Log method builds the level name first, then sends to the SDK sink and to the
 * engine sink, skipping either one that is null. The SDK's event and parameter names come from the
 * sink itself, while the language is read from the hub at the moment of the call.
 */
#include "ads/Analytics.h"

#include "core/GameHub.h"

Analytics::Analytics(const GameHub& hub, std::shared_ptr<IAnalyticsEventSink> sdk,
                     std::shared_ptr<IEngineAnalytics> engine)
    : hub_(hub), sdk_(std::move(sdk)), engine_(std::move(engine)) {}

std::string Analytics::LevelName(int32_t complect, int32_t level) {
    return std::to_string(complect) + "_" + std::to_string(level);
}

void Analytics::LogLevelStarted(int32_t complect, int32_t level) {
    const std::string name = LevelName(complect, level);
    if (sdk_) {
        const auto& n = sdk_->Names();
        sdk_->LogEvent(n.eventLevelStart, {{n.parameterLevelName, name}, {LANGUAGE_PARAMETER, hub_.lang}});
    }
    if (engine_)
        engine_->LevelStart(name, {{LANGUAGE_PARAMETER, hub_.lang}});
}

void Analytics::LogLevelCompleted(int32_t complect, int32_t level) {
    const std::string name = LevelName(complect, level);
    if (sdk_) {
        const auto& n = sdk_->Names();
        // A parameter value is either a text or an int64_t, so the success flag goes out as the
        // integer 1.
        sdk_->LogEvent(n.eventLevelEnd, {{n.parameterLevelName, name},
                                         {n.parameterSuccess, int64_t{1}},
                                         {LANGUAGE_PARAMETER, hub_.lang}});
    }
    if (engine_)
        engine_->LevelComplete(name, {{LANGUAGE_PARAMETER, hub_.lang}});
}

void Analytics::LogHint(int32_t complect, int32_t level, const std::string& hintName, int32_t value) {
    const std::string name = LevelName(complect, level);
    if (sdk_) {
        const auto& n = sdk_->Names();
        sdk_->LogEvent(n.eventSpendVirtualCurrency, {{n.parameterItemName, hintName},
                                                     {n.parameterValue, int64_t{value}},
                                                     {n.parameterVirtualCurrencyName, std::string("gold")},
                                                     {LANGUAGE_PARAMETER, hub_.lang},
                                                     {n.parameterLevelName, name}});
    }
    // No extra data is passed here, so unlike the two level events this one carries no language on
    // the engine channel.
    if (engine_)
        engine_->ItemSpent(CurrencyType::Soft, "store", value, hintName, std::nullopt, name, std::nullopt, {});
}
