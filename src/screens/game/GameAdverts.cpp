/*
 * Passes the puzzle screen's banner, interstitial, rewarded video and event calls on to the hub's
 * adEngine and analytics, testing the pointer at each call so that the screen code need not.
 */
#include "screens/game/GameAdverts.h"

#include "core/Game.h"
#include "core/GameHub.h"
#include "screens/common/BaseAdverts.h"

#include "ads/AdEngine.h"
#include "ads/Analytics.h"

void ShowBannerAdvert(GameHub& hub) {
    if (hub.adEngine)
        hub.adEngine->ShowBanner();
}

void HideBannerAdvert(GameHub& hub) {
    if (hub.adEngine)
        hub.adEngine->HideBanner();
}

void RequestInterstitialThen(GameHub& hub, std::function<void()> action) {
    if (hub.adEngine) {
        hub.adEngine->RequestInterstitial(std::move(action));
        return;
    }
    action();
}

void ShowRewardedVideoThen(GameHub& hub, int32_t amount, std::function<void()> closed) {
    if (hub.adEngine && hub.adEngine->rewardedAd) {
        RewardedAd& ad = *hub.adEngine->rewardedAd;
        // The new handler captures the one set before it and runs that first, so the earlier
        // closing work is done by the time `closed` runs.
        ad.onAdClosed = [previous = ad.onAdClosed, closed](AdObject& sender) {
            // The advert part may replace the ad object (and this handler) when it closes.
            auto before = previous;
            auto after = closed;
            if (before)
                before(sender);
            after();
        };
    }
    // The video starts last, because its close is reported through the handler, which must be in
    // place by then.
    ShowRewardedVideoFor(hub, amount);
}

void LogLevelStartedEvent(GameHub& hub, int32_t complect, int32_t level) {
    if (hub.analytics)
        hub.analytics->LogLevelStarted(complect, level);
}

void LogLevelCompletedEvent(GameHub& hub, int32_t complect, int32_t level) {
    if (hub.analytics)
        hub.analytics->LogLevelCompleted(complect, level);
}

void LogHintEvent(GameHub& hub, int32_t complect, int32_t level,
                  const std::string& hint, int32_t price) {
    if (hub.analytics)
        hub.analytics->LogHint(complect, level, hint, price);
}
