/*
 * Runs the life of the house adverts: an advert object holds a HouseAdState, registers it in the
 * shared core and forwards Load, Show and Destroy there. Load and Show only change the state; time
 * passes in Tick, which the overlay calls once a frame to finish loads and pay out videos. At most
 * one full-screen advert is in `showing` at a time, while banners use their own visible flag.
 * Callbacks run inside these calls and may delete the advert, so its state is settled before they
 * fire.
 */
#include "ads/HouseAdverts.h"

#include <algorithm>

#include "ads/HouseAdvertsCore.h"
#include "ads/HouseMessages.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/services/Random.h"

namespace {

// Reads one number of the "houseAdverts" object, held inside [lo, hi].
void ReadNumber(const nlohmann::json& object, const char* key, double lo, double hi, double& out) {
    auto it = object.find(key);
    if (it == object.end())
        return;
    if (!it->is_number()) {
        Log::Error(std::string("houseAdverts.") + key + " is not a number, left at its default");
        return;
    }
    // An out-of-range number is held at the limit, not rejected: a failureRate of 1.5 becomes 1
    // and a loadSeconds of -2 becomes 0.
    out = std::clamp(it->get<double>(), lo, hi);
}

// One house advert object of the provider's interfaces.
template <typename Interface, HouseAdKind KIND>
class HouseAd : public Interface {
public:
    explicit HouseAd(std::shared_ptr<HouseAdvertsCore> core) : core_(std::move(core)) {
        state_.kind = KIND;
        state_.owner = this;
        // The core keeps this raw pointer until the destructor unregisters it. That rules out
        // copying: a copy's state would be unregistered and would name the wrong owner.
        core_->Register(&state_);
    }
    ~HouseAd() override { core_->Unregister(&state_); }
    HouseAd(const HouseAd&) = delete;
    HouseAd& operator=(const HouseAd&) = delete;

    void Load(const AdRequest& /*request*/) override { core_->Load(state_); }
    bool IsLoaded() const override { return state_.phase == HousePhase::Loaded; }
    void Show() override { core_->Show(state_); }
    void Hide() override { state_.visible = false; }
    void Destroy() override { core_->Destroy(state_); }

private:
    std::shared_ptr<HouseAdvertsCore> core_;
    HouseAdState state_;
};

template <typename F, typename... Args>
void Fire(const F& callback, Args&&... args) {
    if (callback) {
        F copy = callback;  // the handler may replace the callback
        copy(std::forward<Args>(args)...);
    }
}

}  // namespace

HouseAdvertSettings HouseAdvertSettings::FromJson(const nlohmann::json& raw) {
    HouseAdvertSettings s;
    auto it = raw.is_object() ? raw.find("houseAdverts") : raw.end();
    if (!raw.is_object() || it == raw.end())
        return s;
    if (!it->is_object()) {
        Log::Error("houseAdverts is not an object, left at its defaults");
        return s;
    }
    ReadNumber(*it, "loadSeconds", 0, 3600, s.loadSeconds);
    ReadNumber(*it, "failureRate", 0, 1, s.failureRate);
    ReadNumber(*it, "closeDelaySeconds", 0, 3600, s.closeDelaySeconds);
    ReadNumber(*it, "videoSeconds", 0, 3600, s.videoSeconds);
    return s;
}

// ---- the shared state ----

void HouseAdvertsCore::Unregister(HouseAdState* ad) {
    ads.erase(std::remove(ads.begin(), ads.end(), ad), ads.end());
    if (showing == ad)
        showing = nullptr;
}

// Compares addresses and never dereferences `ad`, so it can be asked about an advert that a
// handler has just deleted.
bool HouseAdvertsCore::Alive(const HouseAdState* ad) const {
    return std::find(ads.begin(), ads.end(), ad) != ads.end();
}

// Idle, Failed, Used and Loaded adverts may start a load; repeating it on a Loaded one drops it
// back to Loading, and IsLoaded is false until that finishes.
void HouseAdvertsCore::Load(HouseAdState& ad) {
    if (ad.phase == HousePhase::Destroyed || ad.phase == HousePhase::Showing || ad.phase == HousePhase::Loading)
        return;
    ad.phase = HousePhase::Loading;
    ad.elapsed = 0;
}

void HouseAdvertsCore::Show(HouseAdState& ad) {
    // A banner may be shown before its load ends: the flag waits, and the overlay draws it once
    // the phase is Loaded.
    if (ad.kind == HouseAdKind::Banner) {
        if (ad.phase != HousePhase::Destroyed)
            ad.visible = true;
        return;
    }
    if (ad.phase != HousePhase::Loaded || showing)
        return;
    ad.phase = HousePhase::Showing;
    ad.elapsed = 0;
    showing = &ad;
}

void HouseAdvertsCore::Destroy(HouseAdState& ad) {
    ad.phase = HousePhase::Destroyed;
    ad.visible = false;
    if (showing == &ad)
        showing = nullptr;
}

void HouseAdvertsCore::CloseShowing() {
    HouseAdState* ad = showing;
    if (!ad)
        return;
    if (ad->kind == HouseAdKind::Interstitial && ad->elapsed < settings.closeDelaySeconds)
        return;
    EndShowing(*ad, false);
}

void HouseAdvertsCore::EndShowing(HouseAdState& ad, bool paid) {
    // The phase and `showing` are both set before the callbacks run, so a handler can load this
    // advert again or show another one at once.
    ad.phase = HousePhase::Used;
    showing = nullptr;
    AdObject& sender = *ad.owner;
    if (ad.kind == HouseAdKind::Interstitial) {
        Fire(static_cast<InterstitialAd&>(sender).onAdClosed, sender);
        return;
    }
    auto& video = static_cast<RewardedAd&>(sender);
    if (paid) {
        Fire(video.onUserEarnedReward, sender, AdReward{"coins", 1});
        // The reward handler may have deleted the advert, and then neither `ad` nor `video` may be
        // touched again.
        if (!Alive(&ad))
            return;
    }
    Fire(video.onAdClosed, sender);
}

void HouseAdvertsCore::FinishLoad(HouseAdState& ad) {
    // Rounds to thousandths: 0.25 gives 250, so a draw of 249 fails the load and 250 passes, while
    // 0.0004 gives 0 and no load fails.
    const int permille = static_cast<int>(settings.failureRate * 1000 + 0.5);
    if (permille > 0 && random && random->Range(0, 1000) < permille) {
        ad.phase = HousePhase::Failed;
        Fire(ad.owner->onAdFailedToLoad, *ad.owner, AdError{"no house advert to show (simulated failure)"});
        return;
    }
    const auto& messages = HouseTextsFor(Language()).messages;
    // One index serves all adverts and languages, so the modulo brings it into range when a change
    // of language gives a shorter list: index 4 in a list of 3 takes message 1, and the next is 2.
    // The list must not be empty.
    ad.message = messages[static_cast<size_t>(nextMessage) % messages.size()];
    nextMessage = (nextMessage + 1) % static_cast<int>(messages.size());
    ad.phase = HousePhase::Loaded;
}

void HouseAdvertsCore::Tick(double dt) {
    // A handler may create or delete adverts; work on a copy and skip the dead.
    const std::vector<HouseAdState*> snapshot = ads;
    for (HouseAdState* ad : snapshot) {
        if (!Alive(ad))
            continue;
        if (ad->phase == HousePhase::Loading) {
            ad->elapsed += dt;
            if (ad->elapsed >= settings.loadSeconds)
                FinishLoad(*ad);
        } else if (ad->phase == HousePhase::Showing) {
            ad->elapsed += dt;
            // An interstitial has no time limit: its elapsed time only unlocks closing, and
            // CloseShowing ends it.
            if (ad->kind == HouseAdKind::Video && ad->elapsed >= settings.videoSeconds)
                EndShowing(*ad, true);
        }
    }
}

// ---- the provider ----

HouseAdverts::HouseAdverts(Engine& engine, HouseAdvertSettings settings, std::shared_ptr<IRandom> random,
                           std::function<std::string()> lang)
    : core_(std::make_shared<HouseAdvertsCore>(engine, settings, std::move(random), std::move(lang))) {}

HouseAdverts::~HouseAdverts() = default;

void HouseAdverts::Initialize(std::function<void()> done) {
    if (!core_->overlay)
        core_->overlay = BuildHouseOverlay(core_);
    if (done)
        done();
}

std::unique_ptr<BannerView> HouseAdverts::CreateBanner(const std::string& /*unitId*/, AdSize /*size*/,
                                                       AdPosition /*position*/) {
    return std::make_unique<HouseAd<BannerView, HouseAdKind::Banner>>(core_);
}

std::unique_ptr<InterstitialAd> HouseAdverts::CreateInterstitial(const std::string& /*unitId*/) {
    return std::make_unique<HouseAd<InterstitialAd, HouseAdKind::Interstitial>>(core_);
}

std::unique_ptr<RewardedAd> HouseAdverts::CreateRewardedAd(const std::string& /*unitId*/) {
    return std::make_unique<HouseAd<RewardedAd, HouseAdKind::Video>>(core_);
}

Node* HouseAdverts::Overlay() const { return core_->overlay; }
