/*
 * Reads a destination from its row and answers the questions that depend on more than the row: the
 * trip time, which follows the train speed, and the countdown, which is another record. Parsing
 * stores only the countdown's id; DefinitionLinks sets the reference later.
 */
#include "game/definitions/DestinationDefinition.h"

#include "game/core/CargoType.h"
#include "game/core/GameSettingValues.h"
#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/CountdownDestinationDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/ValueNames.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

namespace duzeva::game {

void DestinationDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    // The two era columns use different notations, so each needs its own converter and they can't
    // be swapped.
    _eraId = LocomotiveEraId::getFromOldId(text::orNull(parser.getValueString(row, ValueNames::ERA_ID)));
    _locoEraId = LocomotiveEraId::getFromString(text::orNull(parser.getValueString(row, "locomotive_era_id")));
    _cargoType = CargoType::getFromString(text::orNull(parser.getValueString(row, ValueNames::TRAIN_WAGONS_TYPE)));
    _time = parser.getValueInt(row, ValueNames::TIME);
    _stationTemplateId = parser.getText(row, ValueNames::STATION_TEMPLATE_ID);
    _profitMultiplier = parser.getValueInt(row, ValueNames::PROFIT_MULTIPLIER);
    _clickXP = parser.getValueInt(row, ValueNames::CLICK_XP);
    _thumbnailId = parser.getText(row, ValueNames::THUMB);
    _trainrideThemeId = parser.getText(row, ValueNames::TRAINRIDE_THEME_ID);
    _variant = parser.getValueInt(row, "variant");
    _stationWidth = parser.getValueInt(row, "station_width");
    _railCount = parser.getValueInt(row, "rail_count");
    _maglevRailCount = parser.getValueInt(row, "maglev_rail_count");
    _hyperloopRailCount = parser.getValueInt(row, "hyperloop_rail_count");
    _hasElectrification = parser.getValueBoolean(row, "has_electrification");
    _hasSpecialMark = parser.getValueBoolean(row, "special_mark_frame");
    _speedUpGems = parser.getValueInt(row, "speed_up_gems");
    _isLocked = parser.getValueBoolean(row, "is_locked");
    _effectivity = parser.getValueInt(row, "effectivity");
    _showEffectivityWarning = parser.getValueBoolean(row, "show_effectivity_warning");
    _minLevel = parser.getValueInt(row, ValueNames::MIN_LEVEL);
    _maxLevel = parser.getValueInt(row, "max_level");
    // isSeasonal() compares these two: an end equal to or before the start means that the
    // destination has no season.
    _startTime = parser.getTime(row, ValueNames::START_TIME);
    _endTime = parser.getTime(row, ValueNames::END_TIME);
    _countdownDestinationDefId = parser.getText(row, "destination_countdown_id");
}

int DestinationDefinition::time() const {
    // Worked out on each call, so a change of speed shows at once. The stored time is a double,
    // which keeps the fraction until toInt(): 300 at speed 2 gives 150.
    return toInt(_time / GameSettingValues::TRAIN_SPEED);
}

bool DestinationDefinition::isCountdownType() const {
    // Holding the locked reference keeps the countdown alive while its flag is read. It is null if
    // no link was set or the record is gone.
    const Ref<CountdownDestinationDefinition> countdown = countdownDestinationDef();
    return countdown && countdown->isActive();
}

Ref<CountdownDestinationDefinition> DestinationDefinition::countdownDestinationDef() const {
    return _countdownDestinationDef.lock();
}

void DestinationDefinition::setCountdownDestinationDefReference(CountdownDestinationDefinition* countdown) {
    // Stored weakly, so this link doesn't keep the countdown record alive. Null clears it.
    _countdownDestinationDef = countdown;
}

} // namespace duzeva::game
