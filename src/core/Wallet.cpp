/*
 * Changes the coin balance held in the hub's user data and tells listeners about it. A change goes
 * through AddCoins, then the save call, and only then Tell. Listeners sit in a registry that the
 * wallet owns and subscriptions watch weakly, so a subscription may outlive the wallet.
 */
#include "core/Wallet.h"

#include "core/Coins.h"
#include "core/GameHub.h"

struct Wallet::Subscription::Registry {
    int next = 1;
    std::vector<std::pair<int, Listener>> listeners;
};

Wallet::Subscription& Wallet::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the subscription held so far; otherwise its listener would stay registered with no
        // id left to remove it.
        Cancel();
        registry_ = std::move(other.registry_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Wallet::Subscription::Cancel() {
    if (auto registry = registry_.lock())
        std::erase_if(registry->listeners, [&](const auto& entry) { return entry.first == id_; });
    registry_.reset();
    id_ = 0;
}

int32_t Wallet::Balance() const { return hub_.userData ? hub_.userData->money : 0; }

// Widened because a negative amount can overflow 32 bits: 10 - (-2147483648) is 2147483658.
bool Wallet::CanPay(int32_t amount) const { return static_cast<int64_t>(Balance()) - amount >= 0; }

void Wallet::Add(int32_t amount) {
    if (!hub_.userData)
        return;
    const int32_t before = hub_.userData->money;
    hub_.userData->money = AddCoins(before, amount);
    hub_.SaveUserData();
    // A call that leaves the balance as it was still saves, but tells nobody.
    if (hub_.userData->money != before)
        Tell(before, hub_.userData->money);
}

void Wallet::Pay(int32_t amount) {
    if (!hub_.userData)
        return;
    const int32_t before = hub_.userData->money;
    hub_.userData->money = AddCoins(before, -amount);
    hub_.SaveUserData();
    if (hub_.userData->money != before)
        Tell(before, hub_.userData->money);
}

void Wallet::RecordLoaded() { Tell(Balance(), Balance()); }

Wallet::Subscription Wallet::Listen(Listener listener) {
    if (!registry_)
        registry_ = std::make_shared<Subscription::Registry>();
    Subscription subscription;
    // Ids start at 1, so the 0 of an empty subscription matches no listener.
    subscription.id_ = registry_->next++;
    subscription.registry_ = registry_;
    registry_->listeners.emplace_back(subscription.id_, std::move(listener));
    return subscription;
}

void Wallet::Tell(int32_t before, int32_t after) const {
    if (!registry_)
        return;
    // A listener may end a subscription (its screen closing): each one is
    // looked up again before it is told.
    std::vector<int> ids;
    for (const auto& entry : registry_->listeners)
        ids.push_back(entry.first);
    for (int id : ids)
        for (const auto& [other, listener] : registry_->listeners)
            if (other == id) {
                // A copy: the listener may go while it runs.
                if (const Listener call = listener)
                    call(before, after);
                // Leaves the loop at once, since the call may have changed the vector being
                // walked.
                break;
            }
}
