#pragma once
// What the puzzle screen asks of the advertising and analytics parts. Each call
// goes to the hub's adEngine or analytics; without them (a test of the
// screens alone) the banner calls do nothing, an interstitial request runs its
// action at once, and events are dropped.

#include <cstdint>
#include <functional>
#include <string>

class GameHub;

void ShowBannerAdvert(GameHub& hub);
void HideBannerAdvert(GameHub& hub);
void RequestInterstitialThen(GameHub& hub, std::function<void()> action);
// Shows a rewarded video paying `amount` coins; `closed` runs when that video
// closes, paid or not (never without an advertising part).
void ShowRewardedVideoThen(GameHub& hub, int32_t amount, std::function<void()> closed);
void LogLevelStartedEvent(GameHub& hub, int32_t complect, int32_t level);
void LogLevelCompletedEvent(GameHub& hub, int32_t complect, int32_t level);
void LogHintEvent(GameHub& hub, int32_t complect, int32_t level, const std::string& hint, int32_t price);
