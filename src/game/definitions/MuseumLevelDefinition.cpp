/*
 * Fills one level of the museum from its definition row and can print its values as text.
 */
#include "game/definitions/MuseumLevelDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

#include <fmt/format.h>

namespace duzeva::game {

// No value is checked against a range or against another level, so threshold and reward stand just
// as the parser returns them.
void MuseumLevelDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _level = parser.getValueInt(row, ValueNames::LEVEL);
    _countFrom = parser.getValueInt(row, "count_from");
    _imageName = parser.getText(row, "image_name");
    _rewardType = parser.getText(row, "reward_type");
    _rewardDefId = parser.getText(row, ValueNames::REWARD_DEF_ID);
    _rewardAmount = parser.getValueInt(row, ValueNames::REWARD_AMOUNT);
}

// The placeholders are matched by position, so a new field needs the same place in the format and
// in the arguments.
std::string MuseumLevelDefinition::toString() const {
    return fmt::format("[MuseumLevelDefinition id:{} level:'{}' countFrom:'{}' imageName:'{}' rewardType:'{}' "
                       "rewardDefId:'{}' rewardAmount:'{}']",
                       id(), _level, _countFrom, _imageName, _rewardType, _rewardDefId, _rewardAmount);
}

} // namespace duzeva::game
