#pragma once
// The local "house adverts" provider: adverts for the game itself, drawn by
// the game on an overlay that lives across scene loads, so every flow that
// depends on an advert can be played and scripted without any outside service.
// - banner: a strip at the bottom of the screen with one of the game's messages;
// - interstitial: a full-screen card whose close button appears after 2 s;
// - rewarded video: a full-screen card counting down 5 s that pays out when
//   it reaches 0 (and then closes); its close button ends it early, unpaid.
// A load takes `loadSeconds` of game time and fails with `failureRate`
// (settings key "houseAdverts", see docs/ads.md). Node names are in
// docs/scenes.md.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdProvider.h"

class Engine;
class IRandom;
class Node;

struct HouseAdvertSettings {
    double loadSeconds = 1.0;
    double failureRate = 0.0;          // 0..1
    double closeDelaySeconds = 2.0;    // interstitial
    double videoSeconds = 5.0;         // rewarded video

    // Reads raw["houseAdverts"]; missing or wrong values keep their defaults
    // (logged by name), rates are held inside 0..1 and times at 0 or more.
    static HouseAdvertSettings FromJson(const nlohmann::json& raw);
};

struct HouseAdvertsCore;

class HouseAdverts : public IAdProvider {
public:
    static constexpr float BANNER_HEIGHT = 150;
    static constexpr const char* ROOT_NAME = "HouseAdverts";

    // `random` decides failed loads; `lang` gives the current language code
    // for the messages (empty: English).
    HouseAdverts(Engine& engine, HouseAdvertSettings settings, std::shared_ptr<IRandom> random,
                 std::function<std::string()> lang);
    ~HouseAdverts() override;

    // Builds the overlay (once) and reports ready at once.
    void Initialize(std::function<void()> done) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

    // The overlay's root, or nullptr before Initialize.
    Node* Overlay() const;

private:
    std::shared_ptr<HouseAdvertsCore> core_;
};
