#pragma once
// What the advert scheduler asks of an advertising provider: banner,
// interstitial and rewarded-video objects that are created with an ad unit
// identifier, loaded with a request, asked whether they are loaded, shown,
// hidden and destroyed, and that report their events through the callbacks
// set on them. Events arrive on the main thread, in a later frame than the
// call that caused them.
//
// What a provider promises: every shown interstitial reports its close exactly
// once; a rewarded video reports a paid-out reward at most once per showing;
// a failed load is reported (so the scheduler's retry runs). A destroyed (or
// deleted) object reports nothing more.

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AdRequest {
    std::vector<std::string> testDevices;
};

struct AdError {
    std::string message;
};

// What the provider says a rewarded video pays; the game pays its own amount.
struct AdReward {
    std::string type;
    double amount = 0;
};

enum class AdSize { Banner };
enum class AdPosition { Bottom };

class AdObject {
public:
    virtual ~AdObject() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Hide() {}
    // Takes the advert off the screen and stops its events.
    virtual void Destroy() = 0;

    std::function<void(AdObject& sender, const AdError& error)> onAdFailedToLoad;
};

class BannerView : public AdObject {};

class InterstitialAd : public AdObject {
public:
    std::function<void(AdObject& sender)> onAdClosed;
};

class RewardedAd : public AdObject {
public:
    std::function<void(AdObject& sender, const AdReward& reward)> onUserEarnedReward;
    std::function<void(AdObject& sender)> onAdClosed;
};

class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    // `done` runs when the provider is ready (possibly at once).
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};
