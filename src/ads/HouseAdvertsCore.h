#pragma once
// Inside the house adverts provider: the state of every live house advert,
// shared by the advert objects, the provider and the overlay that draws them.
// Only HouseAdverts*.cpp include this.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdProvider.h"
#include "ads/HouseAdverts.h"

class Engine;
class IRandom;
class Node;

enum class HouseAdKind { Banner, Interstitial, Video };
enum class HousePhase { Idle, Loading, Loaded, Failed, Showing, Used, Destroyed };

struct HouseAdState {
    HouseAdKind kind = HouseAdKind::Banner;
    AdObject* owner = nullptr;
    HousePhase phase = HousePhase::Idle;
    double elapsed = 0;        // of the load, or of the showing
    std::string message;
    bool visible = false;      // banners: shown once loaded
};

struct HouseAdvertsCore {
    HouseAdvertsCore(Engine& e, HouseAdvertSettings s, std::shared_ptr<IRandom> r, std::function<std::string()> l)
        : engine(e), settings(s), random(std::move(r)), lang(std::move(l)) {}

    Engine& engine;
    HouseAdvertSettings settings;
    std::shared_ptr<IRandom> random;
    std::function<std::string()> lang;
    Node* overlay = nullptr;
    std::vector<HouseAdState*> ads;
    HouseAdState* showing = nullptr;   // the full-screen advert on the screen
    int nextMessage = 0;

    void Register(HouseAdState* ad) { ads.push_back(ad); }
    void Unregister(HouseAdState* ad);
    bool Alive(const HouseAdState* ad) const;

    void Load(HouseAdState& ad);
    void Show(HouseAdState& ad);
    void Destroy(HouseAdState& ad);
    // The close button of the card on the screen.
    void CloseShowing();
    // One frame of `dt` game seconds: loads finish, the video counts down.
    void Tick(double dt);
    std::string Language() const { return lang ? lang() : std::string(); }

private:
    void FinishLoad(HouseAdState& ad);
    void EndShowing(HouseAdState& ad, bool paid);
};

// Builds the overlay under the engine's root, kept across loads (HouseAdvertsOverlay.cpp).
Node* BuildHouseOverlay(const std::shared_ptr<HouseAdvertsCore>& core);
