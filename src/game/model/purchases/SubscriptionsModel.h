/*
 * Owns the subscriptions by value and hands them out by reference or pointer, with changes going
 * through `initialize`, `addSubscription` and `claim`.
 */
#pragma once

#include "game/model/purchases/ISubscriptionsModel.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IDefinitionsDatabase;
class ITimeService;

/// Keeps the player's subscriptions, from the initial data and from the purchases of this game.
class SubscriptionsModel final : public ISubscriptionsModel {
public:
    static void describe(ClassBuilder<SubscriptionsModel>& c);

    void initialize(const Value& data) override;
    void addSubscription(const std::string& definitionId) override;
    void claim(const std::string& definitionId) override;

    const std::vector<SubscriptionVO>& getSubscriptions() const override { return _subscriptions; }
    // Null when the id is not held. The pointer leads into the vector, so do not keep it across a
    // call that adds, removes or reloads subscriptions.
    const SubscriptionVO* getSubscription(const std::string& definitionId) const override;
    int getTotalClaimsCount() const override;

    // Filled by injection through `describe`; the methods use these three without a null check.
    Ref<core::IApplicationContext> context;
    Ref<IDefinitionsDatabase> definitions;
    Ref<ITimeService> timeService;

private:
    SubscriptionVO* find(const std::string& definitionId);
    void dispatchChanged(const std::string& definitionId);

    std::vector<SubscriptionVO> _subscriptions;
};

} // namespace duzeva::game
