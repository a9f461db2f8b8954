/*
 * Reads a subscription's reward, claim limit and waiting time from a table row, and prints them as
 * text.
 */
#include "game/definitions/SubscriptionDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"
#include "runtime/Number.h"

#include <fmt/format.h>

namespace duzeva::game {

void SubscriptionDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _rewardObjectType = parser.getText(row, "reward_object_type");
    _rewardDefId = parser.getValueInt(row, ValueNames::REWARD_DEF_ID);
    _rewardAmount = parser.getValueInt(row, ValueNames::REWARD_AMOUNT);
    // Exactly -1 stands for endless claims, as `hasInfiniteClaim` tests; -2 would not count as
    // endless.
    _claimCount = parser.getValueInt(row, "claim_count");
    // The column is parsed as a floating-point number, then turned into whole seconds.
    _period = toInt(parser.getValueFloat(row, "period"));
}

std::string SubscriptionDefinition::toString() const {
    return fmt::format(
        "[SubscriptionDefinition rewardObjectType:{} rewardDefId:{} rewardAmount:{} claimCount:{} period:{}]",
        _rewardObjectType, _rewardDefId, _rewardAmount, _claimCount, _period);
}

} // namespace duzeva::game
