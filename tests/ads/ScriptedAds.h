/*
 * Each object handed out by the provider shares one record with the provider's list, so a test can
 * still read what was asked of a banner, interstitial or video after its owner has dropped it. The
 * object side writes the calls into the record, and the test writes the loaded flag that IsLoaded
 * reports back. The fixture joins this provider to an engine, a hub and a manual clock, and
 * gathers log lines meanwhile. A test calls Make first, then steps time with Seconds and looks at
 * Latest or Count.
 */
#pragma once
// A scripted advertising provider for tests: every object it creates is kept
// in a list with what was asked of it, loads only when the test says so, and
// fires the events the test asks for. A headless engine with the scheduler on
// a node and a clock the test sets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdEngine.h"
#include "ads/AdProvider.h"
#include "ads/GameClock.h"
#include "core/GameHub.h"
#include "core/GameSaveIo.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/headless/HeadlessBackend.h"

struct ScriptedAdRecord {
    std::string kind;          // "banner", "interstitial", "video"
    std::string unitId;
    std::vector<AdRequest> loads;
    int shows = 0;
    int hides = 0;
    // Set by a Destroy call, while deleted is set by the destructor, so a test can tell an object
    // that was closed properly from one merely dropped.
    bool destroyed = false;
    bool deleted = false;
    // No method of the ad changes this: a Load is noted but leaves it false until the test sets
    // it.
    bool loaded = false;
    // Follows the last Show or Hide; Destroy leaves it as it was.
    bool visible = false;
};

template <typename Interface>
class ScriptedAd : public Interface {
public:
    explicit ScriptedAd(std::shared_ptr<ScriptedAdRecord> r) : record(std::move(r)) {}
    ~ScriptedAd() override { record->deleted = true; }
    void Load(const AdRequest& request) override { record->loads.push_back(request); }
    bool IsLoaded() const override { return record->loaded; }
    void Show() override {
        ++record->shows;
        record->visible = true;
    }
    void Hide() override {
        ++record->hides;
        record->visible = false;
    }
    void Destroy() override { record->destroyed = true; }
    std::shared_ptr<ScriptedAdRecord> record;
};

class ScriptedAds : public IAdProvider {
public:
    void Initialize(std::function<void()> done) override {
        ++initializations;
        // Runs before Initialize returns, so a caller must be ready for its callback at once.
        done();
    }
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize, AdPosition) override {
        return Make<BannerView>("banner", unitId);
    }
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override {
        return Make<InterstitialAd>("interstitial", unitId);
    }
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override {
        return Make<RewardedAd>("video", unitId);
    }
    // Counts every object created so far, including those destroyed or deleted since.
    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& r : created)
            n += r->kind == kind;
        return n;
    }

    int initializations = 0;
    std::vector<std::shared_ptr<ScriptedAdRecord>> created;

private:
    template <typename Interface>
    std::unique_ptr<Interface> Make(const char* kind, const std::string& unitId) {
        auto record = std::make_shared<ScriptedAdRecord>();
        record->kind = kind;
        record->unitId = unitId;
        created.push_back(record);
        return std::make_unique<ScriptedAd<Interface>>(record);
    }
};

struct AdEngineWorld : ::testing::Test {
    AdEngineWorld() {
        Log::SetQuiet(true);
        ResetSaveIoForTests();
        hub.userData = std::make_shared<UserData>();
        logId = Log::AddListener([this](bool error, std::string_view l) {
            lines.push_back((error ? "error: " : "") + std::string(l));
        });
    }
    ~AdEngineWorld() override {
        // The listener captures this and appends to lines, so it has to go before the members are
        // destroyed.
        Log::RemoveListener(logId);
        ResetSaveIoForTests();
        Log::SetQuiet(false);
    }

    // The scheduler on its own node; its start runs in the next frame.
    AdEngine& Make(bool avoidAd = false) {
        hub.userData->avoidAd = avoidAd;
        AdvertSettings settings;
        settings.bannerUnitId = "banner-unit";
        settings.interstitialUnitId = "interstitial-unit";
        settings.rewardedVideoUnitId = "video-unit";
        settings.testDeviceIds = {"0123456789ABCDEF0123456789ABCDEF"};
        Node* node = engine.CreateNode("AdEngine");
        engine.KeepAcrossLoads(node);
        ads = node->AddComponent<AdEngine>(hub, provider, settings, clock);
        engine.Step();
        return *ads;
    }
    void Seconds(double s) {
        // One second is 60 frames, and the 0.5 rounds to the nearest whole frame: 1.01 s gives
        // 60.6, then 61.1, so 61 steps. The manual clock is not set here.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i)
            engine.Step();
    }
    // The newest object of a kind.
    ScriptedAdRecord& Latest(const std::string& kind) {
        // Searches from the back because objects are appended as they are created. The reference
        // stays good after the ad is deleted, since the list shares the record.
        for (auto it = provider->created.rbegin(); it != provider->created.rend(); ++it)
            if ((*it)->kind == kind)
                return **it;
        throw std::runtime_error("no " + kind + " created");
    }
    // Matches whole lines, so an error must be asked for with its "error: " prefix.
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines)
            n += l == line;
        return n;
    }

    GameHub hub;
    HeadlessBackend backend;
    // Must stay below backend, because members are built in the order they are declared.
    Engine engine{backend};
    std::shared_ptr<ScriptedAds> provider = std::make_shared<ScriptedAds>();
    std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>();
    AdEngine* ads = nullptr;
    std::vector<std::string> lines;
    int logId = 0;
};
