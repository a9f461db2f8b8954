#pragma once

#include "core/context/DispatcherEvent.h"
#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::game {

class SubscriptionDefinition;

/// A subscription that the player bought: its reward may be claimed once a period, for a number of periods.
struct SubscriptionVO {
    std::string defId;
    /// Null when the definitions do not know it.
    Ref<SubscriptionDefinition> definition;
    /// -1 for a subscription without end.
    int remainingClaims = 0;
    /// In milliseconds of server time; 0 when never claimed.
    double lastClaimMs = 0;

    /// When the next claim is allowed, in milliseconds of server time.
    double nextClaimMs() const;
    bool canClaim(double serverTimeMs) const;
};

/// A subscription was bought, claimed or has run out.
class SubscriptionsModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SUBSCRIPTION_CHANGED = "SubscriptionsModelEvent.SUBSCRIPTION_CHANGED";

    SubscriptionsModelEvent(std::string_view type, std::string subscriptionId)
        : DispatcherEvent(type), subscriptionId(std::move(subscriptionId)) {}

    std::string subscriptionId;
};

/// The subscriptions that the player holds.
class ISubscriptionsModel : public virtual Object {
public:
    /// From the initial data's section: one field for each subscription, with "def_id", "remaining_claims" and
    /// "last_claim" (in seconds).
    virtual void initialize(const Value& data) = 0;
    /// Starts the subscription of that definition as bought now, replacing one of the same definition.
    virtual void addSubscription(const std::string& definitionId) = 0;
    /// Records a claim made now, and drops the subscription when it was the last.
    virtual void claim(const std::string& definitionId) = 0;

    virtual const std::vector<SubscriptionVO>& getSubscriptions() const = 0;
    /// Null when the player holds none of that definition.
    virtual const SubscriptionVO* getSubscription(const std::string& definitionId) const = 0;
    /// How many of the subscriptions can be claimed now.
    virtual int getTotalClaimsCount() const = 0;
};

} // namespace duzeva::game
