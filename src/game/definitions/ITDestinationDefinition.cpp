/*
 * Gives the trip time of an international destination, which a timed override can replace. The
 * destination keeps its era and cargo type itself but leaves the time to its setting, and the
 * override reads the same column plus a time window.
 */
#include "game/definitions/ITDestinationDefinition.h"

#include "game/core/CargoType.h"
#include "game/core/GameSettingValues.h"
#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/ValueNames.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

namespace duzeva::game {

void ITDestinationSettingDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _fullTripTime = parser.getValueInt(row, ValueNames::FULL_TRIP_TIME);
}

// The speed is applied on each call, not when the row is read: a stored 3600 at speed 2 gives
// 1800. The stored time is a double, so the division keeps its fraction until toInt.
int ITDestinationSettingDefinition::fullTripTime() const {
    return toInt(_fullTripTime / GameSettingValues::SHIPMENT_TRAIN_SPEED);
}

void ITDestinationSettingOverrideDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    ITDestinationSettingDefinition::initBy(row, parser);
    readTimeWindow(row, parser);
}

void ITDestinationDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _eraId = LocomotiveEraId::getFromOldId(text::orNull(parser.getValueString(row, ValueNames::ERA_ID)));
    _cargoType = CargoType::getFromString(text::orNull(parser.getValueString(row, ValueNames::TRAIN_WAGONS_TYPE)));
    // Reads the default trip time from this same row; DESTINATION_IT_OVERRIDE is the type of the
    // records that may replace it.
    _setting.readDefault(ObjectType::DESTINATION_IT_OVERRIDE, row, parser);
}

} // namespace duzeva::game
