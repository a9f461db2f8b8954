/*
 * Reads a locomotive's row and works out what depends on its era level. The row gives only an era
 * and a level number; eraLevelDefId joins them into the id of an EraLevelDefinition, and
 * setEraLevelDefReference attaches that record. getProfit needs this link, so it can be called
 * only after the record is attached and while it lives.
 */
#include "game/definitions/LocomotiveDefinition.h"

#include "core/util/ReflectUtil.h"
#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/ValueNames.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace duzeva::game {

void LocomotiveDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    TrainPartDefinition::initBy(row, parser);
    _power = parser.getValueInt(row, ValueNames::POWER);
    _dispatchTax = parser.getValueInt(row, ValueNames::DISPATCH_TAX);
    _dispatchXp = parser.getValueInt(row, ValueNames::DISPATCH_XP);
    _speed = parser.getValueInt(row, ValueNames::SPEED);
    _accelerationTime = parser.getValueInt(row, ValueNames::ACCELERATION_TIME);
    _brakeTime = parser.getValueInt(row, ValueNames::BRAKE_TIME);
    _museumTextLoca = parser.getText(row, "story");
    _isInMuseum = parser.getValueBoolean(row, ValueNames::IS_IN_MUSEUM);
    // Stays optional, so a locomotive without a theme can be told apart in getFilterData.
    _themeId = parser.getValueString(row, ValueNames::THEME_ID);
    _locoEraId = LocomotiveEraId::getFromString(text::orNull(parser.getValueString(row, "locomotive_era_id")));
    _locoEraLevel = parser.getValueInt(row, "locomotive_era_level");
    _isSpecialOffer = parser.getValueBoolean(row, "is_special_offer");
    // Derived from the id, so it has to come after the base reader.
    _intId = core::ReflectUtil::stringToFloat(id());
}

Value LocomotiveDefinition::getFilterData(const std::string& name) const {
    if (name == "theme_id") {
        return _themeId;
    }
    return TrainPartDefinition::getFilterData(name);
}

std::string LocomotiveDefinition::toString() const {
    return fmt::format("[LocomotiveDefinition id:{} width:{} height:{}]", id(), width(), 0);
}

int LocomotiveDefinition::dispatchXp(double multiplier) const {
    return toInt(multiplier * _dispatchXp);
}

std::string LocomotiveDefinition::museumTextSourceLoca() const {
    return text::replaceAll(_museumTextLoca, "MUD", "MTS");
}

// Shows the better of the two load multipliers as a percentage: 1.2 for cargo and 1.5 for people
// give "150%".
std::string LocomotiveDefinition::getProfit() const {
    const Ref<EraLevelDefinition> eraLevel = eraLevelDef();
    const double best = std::max(eraLevel->loadMultiplierCargo(), eraLevel->loadMultiplierPeople());
    // The multipliers are whole percentages. Rounding down would show 1.15 as 114%.
    return fmt::format("{}%", roundToInt(best * 100));
}

std::string LocomotiveDefinition::eraLevelDefId() const {
    return LocomotiveEraId::toEraLevelId(_locoEraId, _locoEraLevel);
}

// Null until a record is attached, and again once that record is destroyed.
Ref<EraLevelDefinition> LocomotiveDefinition::eraLevelDef() const {
    return _eraLevelDef.lock();
}

// Stores a weak reference, so whoever owns the era level must keep it alive.
void LocomotiveDefinition::setEraLevelDefReference(EraLevelDefinition* eraLevel) {
    _eraLevelDef = eraLevel;
}

} // namespace duzeva::game
