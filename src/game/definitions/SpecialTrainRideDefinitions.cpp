/*
 * Fills three kinds of record from table rows: special journeys, their stops and the difficulty
 * levels of the braking game. A stop refers to its journey, destination and difficulty level by id
 * text only, so whoever uses it has to look those records up. Each `initBy` runs the base one
 * first and then reads its own columns.
 */
#include "game/definitions/SpecialTrainRideDefinitions.h"

#include "game/core/CargoType.h"
#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/ValueNames.h"
#include "runtime/Text.h"

#include <fmt/format.h>

namespace duzeva::game {

void SpecialTrainRideJourneyDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    // Era and cargo type pass through lookups, so the stored texts may differ from those in the
    // row.
    _eraId = LocomotiveEraId::getFromOldId(text::orNull(parser.getValueString(row, ValueNames::ERA_ID)));
    _cargoType = CargoType::getFromString(text::orNull(parser.getValueString(row, ValueNames::TYPE)));
    _themeId = parser.getText(row, "theme_id");
    _spawnable = parser.getValueBoolean(row, "spawnable");
}

void SpecialTrainRideStationDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _journeyId = parser.getText(row, "journey_id");
    _destinationId = parser.getText(row, "destination_id");
    _difficultyLevelId = parser.getText(row, "difficulty_level_id");
    // Only stores the place of the stop. No sorting happens here, so code that walks a journey has
    // to order its stops by this number.
    _ordering = parser.getValueInt(row, "ordering");
}

std::string SpecialTrainRideStationDefinition::toString() const {
    return fmt::format(
        "[SpecialTrainRideStationDefinition id:{} journeyId:{} destinationId:{} difficultyLevelId:{} ordering:{}]",
        id(), _journeyId, _destinationId, _difficultyLevelId, _ordering);
}

void SpecialTrainRideDifficultyLevelDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    // This is a duration, not a rate: a larger number makes the scoring zones slide more slowly.
    // The same goes for the period length and the arrow.
    _fieldSpeed = parser.getValueInt(row, "field_speed");
    _fieldWidth = parser.getValueInt(row, "field_width");
    _handlePeriodLength = parser.getValueInt(row, "handle_period_length");
}

std::string SpecialTrainRideDifficultyLevelDefinition::toString() const {
    return fmt::format(
        "[SpecialTrainRideDifficultyLevelDefinition id:{} fieldSpeed:{} fieldWidth:{} handlePeriodLength:{}]", id(),
        _fieldSpeed, _fieldWidth, _handlePeriodLength);
}

} // namespace duzeva::game
