#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

/// A subscription: a reward that its buyer may claim again and again.
class SubscriptionDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::SUBSCRIPTION;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;

    const std::string& rewardObjectType() const { return _rewardObjectType; }
    int rewardDefId() const { return _rewardDefId; }
    int rewardAmount() const { return _rewardAmount; }
    int claimCount() const { return _claimCount; }
    /// The seconds between two claims.
    int period() const { return _period; }

    bool hasInfiniteClaim() const { return _claimCount == -1; }

private:
    std::string _rewardObjectType;
    int _rewardDefId = 0;
    int _rewardAmount = 0;
    int _claimCount = 0;
    int _period = 0;
};

} // namespace duzeva::game
