/*
 * Keeps the player's subscriptions in one vector and works out when each can be claimed. Server
 * data fills the list in `initialize`; after that `addSubscription` and `claim` alter it and
 * announce the id through `dispatchChanged`. Lookups go through `getSubscription`, a linear search
 * by definition id. Times are held in milliseconds, while the incoming data and the definitions'
 * periods are in seconds.
 */
#include "game/model/purchases/SubscriptionsModel.h"

#include "core/context/IApplicationContext.h"
#include "core/util/ReflectUtil.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/SubscriptionDefinition.h"
#include "runtime/ClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

// With a last claim at 1,000,000 ms and a period of 3600 s, the next one falls at 1,000,000 +
// 3,600,000 = 4,600,000 ms. Without a definition the period is 0, so the last claim's own time is
// returned.
double SubscriptionVO::nextClaimMs() const {
    const double periodMs = definition ? definition->period() * 1000.0 : 0;
    return lastClaimMs + periodMs;
}

bool SubscriptionVO::canClaim(double serverTimeMs) const {
    // A server time of NaN (not yet connected) allows nothing.
    return remainingClaims != 0 && nextClaimMs() <= serverTimeMs;
}

void SubscriptionsModel::describe(ClassBuilder<SubscriptionsModel>& c) {
    c.inject(&SubscriptionsModel::context)
        .inject(&SubscriptionsModel::definitions)
        .inject(&SubscriptionsModel::timeService);
}

// Replaces the whole list and dispatches no event. The id comes from each entry's "def_id"; the
// key it was filed under is not kept.
void SubscriptionsModel::initialize(const Value& data) {
    _subscriptions.clear();
    for (const std::string& key : ReflectUtil::getFields(data)) {
        const Value& entry = data[key];
        SubscriptionVO subscription;
        subscription.defId = ReflectUtil::getTextField(entry, "def_id", true);
        subscription.definition = definitions->get<SubscriptionDefinition>(subscription.defId);
        subscription.remainingClaims = ReflectUtil::getIntField(entry, "remaining_claims", true);
        subscription.lastClaimMs = ReflectUtil::getFloatField(entry, "last_claim", false) * 1000;
        _subscriptions.push_back(std::move(subscription));
    }
}

void SubscriptionsModel::addSubscription(const std::string& definitionId) {
    SubscriptionVO subscription;
    subscription.defId = definitionId;
    subscription.definition = definitions->get<SubscriptionDefinition>(definitionId);
    subscription.remainingClaims = subscription.definition ? subscription.definition->claimCount() : 0;
    // Buying a subscription that is already held overwrites its entry, count included, instead of
    // adding a second one with the same id.
    if (SubscriptionVO* held = find(definitionId)) {
        *held = std::move(subscription);
    } else {
        _subscriptions.push_back(std::move(subscription));
    }
    dispatchChanged(definitionId);
}

void SubscriptionsModel::claim(const std::string& definitionId) {
    SubscriptionVO* subscription = find(definitionId);
    if (!subscription) {
        return;
    }
    subscription->lastClaimMs = timeService->currentServerTime();
    // A count of 1 drops to 0 here and the entry is removed; a count of 3 becomes 2 and stays.
    // After the removal `subscription` must not be used, as the vector has shifted its elements.
    if (subscription->remainingClaims > 0 && --subscription->remainingClaims == 0) {
        std::erase_if(_subscriptions, [&](const SubscriptionVO& held) { return held.defId == definitionId; });
    }
    // Sent last, so that listeners find the new count, or no entry at all once it is used up.
    dispatchChanged(definitionId);
}

const SubscriptionVO* SubscriptionsModel::getSubscription(const std::string& definitionId) const {
    const auto found = std::ranges::find(_subscriptions, definitionId, &SubscriptionVO::defId);
    return found == _subscriptions.end() ? nullptr : &*found;
}

SubscriptionVO* SubscriptionsModel::find(const std::string& definitionId) {
    // The cast is sound because this method is not const, so the entries it reaches are not const
    // either. It lets both lookups share one search.
    return const_cast<SubscriptionVO*>(std::as_const(*this).getSubscription(definitionId));
}

// Counts the subscriptions that can be claimed now, not the claims they have left: one with five
// remaining adds 1.
int SubscriptionsModel::getTotalClaimsCount() const {
    const double now = timeService->currentServerTime();
    return static_cast<int>(
        std::ranges::count_if(_subscriptions, [now](const SubscriptionVO& held) { return held.canClaim(now); }));
}

void SubscriptionsModel::dispatchChanged(const std::string& definitionId) {
    context->dispatch(make<SubscriptionsModelEvent>(SubscriptionsModelEvent::SUBSCRIPTION_CHANGED, definitionId));
}

} // namespace duzeva::game
