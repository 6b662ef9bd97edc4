#pragma once
// `AdEngine`: the game's advert scheduler. It keeps one banner, one
// interstitial and one rewarded video loaded through an advertising provider,
// reloads them after every use (1 s) or failure (10 s), lets an interstitial
// appear at most once per 300 s (and not in the first 120 s), and turns a
// paid-out rewarded video into the reward flags of its hub's `gameState`, which
// the screens act on in their per-frame steps. It lives on a node kept across
// scene loads (see AdsStartup.h); docs/ads.md describes the decisions.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdProvider.h"
#include "ads/GameClock.h"
#include "core/Settings.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class GameHub;

class AdEngine : public Behaviour {
public:
    static constexpr double INTERSTITIAL_INTERVAL = 300;
    static constexpr double START_TIME_OFFSET = -180;
    static constexpr int LOAD_WAIT = 1;
    static constexpr int RETRY_WAIT = 10;

    // Without a clock the engine's game clock is used.
    AdEngine(GameHub& hub, std::shared_ptr<IAdProvider> provider, AdvertSettings settings,
             std::shared_ptr<const IGameClock> clock = nullptr);

    // When the last interstitial was shown (game-clock seconds).
    double time = 0;
    // The completion action of the interstitial on the screen, run at its close.
    std::function<void()> postInterstitial;
    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<RewardedAd> rewardedAd;
    // Coins promised for the rewarded video being shown.
    int32_t reward = 0;

    void Start() override;
    void OnSceneLoaded(const std::string& scene) override;

    // Runs the action at once (false: inside the throttle window; true: no
    // interstitial loaded or adverts switched off), or shows the interstitial
    // and runs the action when it closes (true).
    bool RequestInterstitial(std::function<void()> action);

    Routine InitBanner(int wait);
    Routine InitInterstitial(int wait);
    Routine InitRewardVideo(int wait);

    void ShowBanner();
    void HideBanner();
    bool IsRewardedVideoLoaded() const;
    void ShowRewardedVideo(int32_t amount);

    void HandleRewardBasedVideoRewarded(AdObject& sender, const AdReward& sdkReward);
    void HandleRewardBasedVideoClosed(AdObject& sender);
    void HandleRewardBasedVideoFailedToLoad(AdObject& sender, const AdError& error);
    void HandleOnAdClosed(AdObject& sender);
    void HandleOnAdFailedToLoadInterstitial(AdObject& sender, const AdError& error);
    void HandleOnAdFailedToLoadBanner(AdObject& sender, const AdError& error);

    IAdProvider& Provider() { return *provider_; }

private:
    double Now() const;
    bool AvoidAd() const;

    GameHub& hub_;
    std::shared_ptr<IAdProvider> provider_;
    AdvertSettings settings_;
    std::shared_ptr<const IGameClock> clock_;
};
