#pragma once
// `Analytics`: the level start, level completion and spent-coins events of
// play, each sent to the outside analytics SDK and to the engine's standard
// events. One object per run, in the hub's `analytics`; it has no state of its
// own and reads the current language from its hub at every event.

#include <cstdint>
#include <memory>
#include <string>

#include "ads/AnalyticsSinks.h"

class GameHub;

class Analytics {
public:
    static constexpr const char* LANGUAGE_PARAMETER = "lang";

    Analytics(const GameHub& hub, std::shared_ptr<IAnalyticsEventSink> sdk, std::shared_ptr<IEngineAnalytics> engine);

    void LogLevelStarted(int32_t currentComplect, int32_t currentLevelOfComplect);
    void LogLevelCompleted(int32_t currentComplect, int32_t currentLevelOfComplect);
    // Right after the coins of a hint were paid: "open_letter" 50,
    // "remove_letters" 100, "word_guess" 200.
    void LogHint(int32_t currentComplect, int32_t currentLevelOfComplect, const std::string& hintName,
                 int32_t value);

    // Set 3, level 7: "3_7".
    static std::string LevelName(int32_t complect, int32_t level);

private:
    const GameHub& hub_;
    std::shared_ptr<IAnalyticsEventSink> sdk_;
    std::shared_ptr<IEngineAnalytics> engine_;
};
