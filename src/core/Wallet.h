#pragma once
// The player's coins. The wallet is the only code that changes them: a change
// is held inside the 32-bit range, saved at once with the progress record, and
// told to whoever listens (the top bar of the screen shown), so nothing has to
// look at the balance every frame. The coins themselves stay in the progress
// record (`UserData::money`), where the save file keeps them.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class GameHub;

class Wallet {
public:
    // The wallet of this hub's progress record.
    explicit Wallet(GameHub& hub) : hub_(hub) {}
    Wallet(const Wallet&) = delete;
    Wallet& operator=(const Wallet&) = delete;

    // Told the balance before and after a change (equal when a record was loaded).
    using Listener = std::function<void(int32_t before, int32_t after)>;

    // Keeps its listener registered while it lives.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Cancel(); }
        void Cancel();

    private:
        friend class Wallet;
        struct Registry;
        std::weak_ptr<Registry> registry_;
        int id_ = 0;
    };

    // The coins of the loaded record; 0 without one.
    int32_t Balance() const;
    bool CanPay(int32_t amount) const;
    // Earns `amount` coins (spends, when negative) and saves; nothing happens
    // without a record.
    void Add(int32_t amount);
    // Does not check the balance: callers ask CanPay first.
    void Pay(int32_t amount);
    // A progress record was loaded or replaced: the listeners are told its balance.
    void RecordLoaded();

    [[nodiscard]] Subscription Listen(Listener listener);

private:
    void Tell(int32_t before, int32_t after) const;

    GameHub& hub_;
    std::shared_ptr<Subscription::Registry> registry_;
};
