/*
 * Keeps adverts ready by a loop of routines and events: starting up launches one delayed routine
 * per kind of advert, which wires the handlers and loads, and a failure or a close starts the same
 * routine again. Requests from the screens and the provider's later events meet only in members:
 * the stored action waits for an interstitial's close, and the promised amount waits for the
 * reward event. The player's advert opt-out stops banners and interstitials but leaves rewarded
 * videos running.
 */
#include "ads/AdEngine.h"

#include <utility>

#include "core/GameHub.h"
#include "core/GameState.h"
#include "core/UserData.h"
#include "engine/Engine.h"
#include "engine/Log.h"

AdEngine::AdEngine(GameHub& hub, std::shared_ptr<IAdProvider> provider, AdvertSettings settings,
                   std::shared_ptr<const IGameClock> clock)
    : hub_(hub), provider_(std::move(provider)), settings_(std::move(settings)), clock_(std::move(clock)) {}

double AdEngine::Now() const { return clock_ ? clock_->Seconds() : GetEngine().Time().time; }

// Without user data the answer is false, so adverts stay on.
bool AdEngine::AvoidAd() const { return hub_.userData && hub_.userData->avoidAd; }

void AdEngine::Start() {
    provider_->Initialize([] {});
    if (!AvoidAd()) {
        StartRoutine(InitBanner(LOAD_WAIT));
        StartRoutine(InitInterstitial(LOAD_WAIT));
    }
    StartRoutine(InitRewardVideo(LOAD_WAIT));
    // Back-dating the last showing shortens the first wait: started at 5 s, time becomes -175, and
    // the 300 s interval has passed at 125 s, 120 s after the start.
    time = Now() + START_TIME_OFFSET;
}

void AdEngine::OnSceneLoaded(const std::string& /*scene*/) {
    // The waiting action belongs to the screen that asked for the interstitial;
    // after a scene load that screen is gone, and its action must not run.
    postInterstitial = nullptr;
}

Routine AdEngine::InitBanner(int wait) {
    co_await WaitSeconds(wait);
    // Asked again because the opt-out may have been set during the wait; returning here also ends
    // a chain of retries.
    if (AvoidAd())
        co_return;
    AdRequest request;
    request.testDevices = settings_.testDeviceIds;
    if (bannerView) {
        // A banner that failed to load is asked again; a loaded one stays.
        if (!bannerView->IsLoaded())
            bannerView->Load(request);
        co_return;
    }
    bannerView = provider_->CreateBanner(settings_.bannerUnitId, AdSize::Banner, AdPosition::Bottom);
    bannerView->onAdFailedToLoad = [this](AdObject& sender, const AdError& e) {
        HandleOnAdFailedToLoadBanner(sender, e);
    };
    bannerView->Load(request);
    // A new banner stays hidden until ShowBanner is called.
    bannerView->Hide();
}

Routine AdEngine::InitInterstitial(int wait) {
    co_await WaitSeconds(wait);
    if (AvoidAd())
        co_return;
    // Unlike the banner, an interstitial is replaced on each load, even if the old one is still
    // loaded.
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    interstitial = provider_->CreateInterstitial(settings_.interstitialUnitId);
    interstitial->onAdClosed = [this](AdObject& sender) { HandleOnAdClosed(sender); };
    interstitial->onAdFailedToLoad = [this](AdObject& sender, const AdError& e) {
        HandleOnAdFailedToLoadInterstitial(sender, e);
    };
    interstitial->Load(AdRequest{});
}

Routine AdEngine::InitRewardVideo(int wait) {
    co_await WaitSeconds(wait);
    auto video = provider_->CreateRewardedAd(settings_.rewardedVideoUnitId);
    video->onUserEarnedReward = [this](AdObject& sender, const AdReward& r) {
        HandleRewardBasedVideoRewarded(sender, r);
    };
    video->onAdClosed = [this](AdObject& sender) { HandleRewardBasedVideoClosed(sender); };
    video->onAdFailedToLoad = [this](AdObject& sender, const AdError& e) {
        HandleRewardBasedVideoFailedToLoad(sender, e);
    };
    // The old video stays in place through the wait and is destroyed only once its successor is
    // wired, which silences its events before it is deleted.
    if (rewardedAd)
        rewardedAd->Destroy();
    rewardedAd = std::move(video);
    rewardedAd->Load(AdRequest{});
}

bool AdEngine::RequestInterstitial(std::function<void()> action) {
    // With the last showing at 1000 s, a request at 1299 s is turned away and one at 1300 s goes
    // on.
    if (Now() - time < INTERSTITIAL_INTERVAL) {
        if (action)
            action();
        return false;
    }
    if (!interstitial || !interstitial->IsLoaded() || AvoidAd()) {
        if (action)
            action();
        // The time is left alone, so the next request may show an interstitial without a new 300 s
        // wait; true therefore doesn't mean that one appeared.
        return true;
    }
    // Only the request that shows an interstitial waits for its close, so every
    // action runs exactly once.
    postInterstitial = std::move(action);
    time = Now();
    Log::Info("Show interstitial");
    interstitial->Show();
    return true;
}

void AdEngine::HandleOnAdClosed(AdObject& /*sender*/) {
    Log::Info("onInterstitialClosed");
    // The member is emptied before the call, so an action that loads a scene or makes another
    // request can't disturb the one running.
    auto action = std::exchange(postInterstitial, nullptr);
    if (action)
        action();
    StartRoutine(InitInterstitial(LOAD_WAIT));
}

void AdEngine::ShowBanner() {
    if (AvoidAd())
        return;
    Log::Info("Show banner");
    if (bannerView)
        bannerView->Show();
}

void AdEngine::HideBanner() {
    if (AvoidAd())
        return;
    if (bannerView)
        bannerView->Hide();
}

bool AdEngine::IsRewardedVideoLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }

void AdEngine::ShowRewardedVideo(int32_t amount) {
    // Kept in a member because the reward event arrives after this call has returned.
    reward = amount;
    if (IsRewardedVideoLoaded()) {
        Log::Info("Show rewarded video for " + std::to_string(amount) + " coins");
        rewardedAd->Show();
    }
}

void AdEngine::HandleRewardBasedVideoRewarded(AdObject& /*sender*/, const AdReward& /*sdkReward*/) {
    // The provider's own amount is ignored: the game pays what it promised.
    GameState& state = *hub_.gameState;
    state.rewardVideoRewarded = true;
    state.rewardVideoRewardedDaily = true;
    state.rewardVideoRewardedWin = true;
    state.rewardedAmount = reward;
    Log::Info("onRewardedVideoRewarded " + std::to_string(reward));
}

void AdEngine::HandleRewardBasedVideoClosed(AdObject& /*sender*/) {
    Log::Info("onRewardedVideoClosed");
    // Runs whether or not the reward was earned, since a video is replaced after each showing.
    StartRoutine(InitRewardVideo(LOAD_WAIT));
}

void AdEngine::HandleRewardBasedVideoFailedToLoad(AdObject& /*sender*/, const AdError& error) {
    Log::Error("Rewarded video failed to load: " + error.message);
    StartRoutine(InitRewardVideo(RETRY_WAIT));
}

void AdEngine::HandleOnAdFailedToLoadInterstitial(AdObject& /*sender*/, const AdError& error) {
    Log::Error("Interstitial failed to load: " + error.message);
    StartRoutine(InitInterstitial(RETRY_WAIT));
}

void AdEngine::HandleOnAdFailedToLoadBanner(AdObject& /*sender*/, const AdError& error) {
    Log::Error("Banner failed to load: " + error.message);
    // The banner view already exists by now, so the routine asks the same view to load again.
    StartRoutine(InitBanner(RETRY_WAIT));
}
