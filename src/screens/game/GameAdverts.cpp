#include "screens/game/GameAdverts.h"

#include "core/Game.h"
#include "screens/common/BaseAdverts.h"

#if __has_include("ads/AdEngine.h")
#include "ads/AdEngine.h"
#define GAME_HAS_ADS 1
#endif
#if __has_include("ads/Analytics.h")
#include "ads/Analytics.h"
#define GAME_HAS_ANALYTICS 1
#endif

void ShowBannerAdvert() {
#ifdef GAME_HAS_ADS
    if (Game::adEngine)
        Game::adEngine->ShowBanner();
#endif
}

void HideBannerAdvert() {
#ifdef GAME_HAS_ADS
    if (Game::adEngine)
        Game::adEngine->HideBanner();
#endif
}

void RequestInterstitialThen(std::function<void()> action) {
#ifdef GAME_HAS_ADS
    if (Game::adEngine) {
        Game::adEngine->RequestInterstitial(std::move(action));
        return;
    }
#endif
    action();
}

void ShowRewardedVideoThen(int32_t amount, [[maybe_unused]] std::function<void()> closed) {
#ifdef GAME_HAS_ADS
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
#endif
    ShowRewardedVideoFor(amount);
}

void LogLevelStartedEvent([[maybe_unused]] int32_t complect, [[maybe_unused]] int32_t level) {
#ifdef GAME_HAS_ANALYTICS
    if (Game::analytics)
        Game::analytics->LogLevelStarted(complect, level);
#endif
}

void LogLevelCompletedEvent([[maybe_unused]] int32_t complect, [[maybe_unused]] int32_t level) {
#ifdef GAME_HAS_ANALYTICS
    if (Game::analytics)
        Game::analytics->LogLevelCompleted(complect, level);
#endif
}

void LogHintEvent([[maybe_unused]] int32_t complect, [[maybe_unused]] int32_t level,
                  [[maybe_unused]] const std::string& hint, [[maybe_unused]] int32_t price) {
#ifdef GAME_HAS_ANALYTICS
    if (Game::analytics)
        Game::analytics->LogHint(complect, level, hint, price);
#endif
}
