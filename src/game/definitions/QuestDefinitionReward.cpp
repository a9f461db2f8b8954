/*
 * Copies a reward from JSON into plain fields and renders them as text.
 */
#include "game/definitions/QuestDefinitionReward.h"

#include "core/util/ReflectUtil.h"

#include <fmt/format.h>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

// Action and context are stored without a check against the constants of the class. A context
// other than the two player ones, an empty one included, makes isForPlayer() false.
QuestDefinitionReward::QuestDefinitionReward(const Value& json) {
    _id = ReflectUtil::getTextField(json, "id");
    _x = ReflectUtil::getIntField(json, "x");
    _y = ReflectUtil::getIntField(json, "y");
    _z = ReflectUtil::getIntField(json, "z");
    _context = ReflectUtil::getTextField(json, "context");
    _amount = ReflectUtil::getIntField(json, "amount");
    // The key differs from that of an objective, which stores its action under "action".
    _action = ReflectUtil::getTextField(json, "reward_action");
    _objectDefinitionType = ReflectUtil::getTextField(json, "object_def_type");
    _objectDefinitionId = ReflectUtil::getTextField(json, "object_def_id");
}

std::string QuestDefinitionReward::toString() const {
    // Each value stands in quotes, so an empty text shows up as ''.
    return fmt::format("[QuestDefinitionReward id:'{}' action:'{}' context:'{}' objectDefinitionType:'{}' "
                       "objectDefinitionId:'{}' amount:'{}' x:'{}' y:'{}' z:'{}']",
                       _id, _action, _context, _objectDefinitionType, _objectDefinitionId, _amount, _x, _y, _z);
}

} // namespace duzeva::game
