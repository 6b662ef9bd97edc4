#pragma once
// The outside SDKs that start-up calls: an analytics SDK's dependency check, a
// social SDK (initialise, activate the application, a visibility callback) and
// the video-ad network's consent flag. No product stands behind them here; each
// is a small interface with a local implementation that behaves as a working
// SDK would, and tests may put their own in the hub.

#include <functional>
#include <optional>

// Analytics SDK: checks (and fixes) what it depends on; `done` gets the status,
// 0 meaning available. It may be called on another thread.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void CheckAndFixDependencies(std::function<void(int status)> done) = 0;
};

// Completes at once with status 0.
class LocalAnalyticsSdk : public IAnalyticsSdk {
public:
    void CheckAndFixDependencies(std::function<void(int status)> done) override {
        if (done)
            done(0);
    }
};

// Social SDK. `onVisibility` gets true when the game is shown, false when hidden.
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onVisibility) = 0;
    virtual void ActivateApp() = 0;
};

// Initialises at once; its visibility callback follows the game's window, which
// the app reports through WindowVisibilityChanged (minimised or hidden: false).
class LocalSocialSdk : public ISocialSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onVisibility) override {
        initialized_ = true;
        onVisibility_ = std::move(onVisibility);
        if (onInitComplete)
            onInitComplete();
    }
    void ActivateApp() override { ++activations_; }
    void WindowVisibilityChanged(bool shown) {
        if (onVisibility_)
            onVisibility_(shown);
    }
    int Activations() const { return activations_; }

private:
    bool initialized_ = false;
    int activations_ = 0;
    std::function<void(bool)> onVisibility_;
};

// The video-ad network adapter's consent flag. The advertising provider records it.
class IVideoAdConsent {
public:
    virtual ~IVideoAdConsent() = default;
    virtual void SetHasUserConsent(bool consent) = 0;
};

// Remembers the flag until an advertising provider asks for it.
class LocalVideoAdConsent : public IVideoAdConsent {
public:
    void SetHasUserConsent(bool value) override { consent = value; }
    std::optional<bool> consent;
};
