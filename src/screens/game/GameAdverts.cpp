#include "screens/game/GameAdverts.h"

#include "core/Game.h"
#include "screens/common/BaseAdverts.h"

#include "ads/AdEngine.h"
#include "ads/Analytics.h"

void ShowBannerAdvert() {
    if (Game::adEngine)
        Game::adEngine->ShowBanner();
}

void HideBannerAdvert() {
    if (Game::adEngine)
        Game::adEngine->HideBanner();
}

void RequestInterstitialThen(std::function<void()> action) {
    if (Game::adEngine) {
        Game::adEngine->RequestInterstitial(std::move(action));
        return;
    }
    action();
}

void ShowRewardedVideoThen(int32_t amount, std::function<void()> closed) {
    if (Game::adEngine && Game::adEngine->rewardedAd) {
        RewardedAd& ad = *Game::adEngine->rewardedAd;
        ad.onAdClosed = [previous = ad.onAdClosed, closed](AdObject& sender) {
            // The advert part may replace the ad object (and this handler) when it closes.
            auto before = previous;
            auto after = closed;
            if (before)
                before(sender);
            after();
        };
    }
    ShowRewardedVideoFor(amount);
}

void LogLevelStartedEvent(int32_t complect, int32_t level) {
    if (Game::analytics)
        Game::analytics->LogLevelStarted(complect, level);
}

void LogLevelCompletedEvent(int32_t complect, int32_t level) {
    if (Game::analytics)
        Game::analytics->LogLevelCompleted(complect, level);
}

void LogHintEvent(int32_t complect, int32_t level,
                  const std::string& hint, int32_t price) {
    if (Game::analytics)
        Game::analytics->LogHint(complect, level, hint, price);
}
