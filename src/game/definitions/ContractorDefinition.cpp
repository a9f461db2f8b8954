/*
 * Reads contractors and the visit times of their international trains. The times are kept as the
 * table gives them and divided by the shipment speed on each call, so a change of speed takes
 * effect without reading the row again. The total goes through a setting that a timed override can
 * replace, while the trip and wait times come straight from the contractor's own fields.
 */
#include "game/definitions/ContractorDefinition.h"

#include "game/core/GameSettingValues.h"
#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ContractorEndlessConfDefinition.h"
#include "game/definitions/ValueNames.h"
#include "runtime/Number.h"

namespace duzeva::game {

void ContractorSettingDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _itTotalDuration = parser.getValueInt(row, "it_total_duration");
}

// The field is a double, so the division keeps its fraction until toInt(): 600 at a speed of 2
// gives 300.
int ContractorSettingDefinition::itTotalDuration() const {
    return toInt(_itTotalDuration / GameSettingValues::SHIPMENT_TRAIN_SPEED);
}

void ContractorSettingOverrideDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    ContractorSettingDefinition::initBy(row, parser);
    // An override is an ordinary setting plus the time window in which it applies.
    readTimeWindow(row, parser);
}

void ContractorDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _resourceId = parser.getText(row, ValueNames::RESOURCE_ID);
    _fromLevel = parser.getValueInt(row, ValueNames::FROM_LEVEL);
    _questCount = parser.getValueInt(row, "quest_count");
    _difficulty = parser.getValueInt(row, "difficulty");
    _orderId = parser.getValueInt(row, ValueNames::ORDER_ID);
    _itTripDuration = parser.getValueInt(row, "it_trip_duration");
    _itWaitDuration = parser.getValueInt(row, "it_wait_duration");
    _startTime = parser.getTime(row, ValueNames::START_TIME);
    _endTime = parser.getTime(row, ValueNames::END_TIME);
    _locaName = parser.getText(row, "loca_name");
    _pactioTitleLocaKey = parser.getText(row, "loca_key_pactio_title");
    _pactioBody1LocaKey = parser.getText(row, "loca_key_pactio_body_1");
    _pactioBody2LocaKey = parser.getText(row, "loca_key_pactio_body_2");
    _pactioRewardLocaKey = parser.getText(row, "loca_key_pactio_reward");
    _startingScreenLocaKey = parser.getText(row, "starting_screen_loca");
    _isEndless = parser.getValueBoolean(row, "endless");
    _isScaled = parser.getValueBoolean(row, "scaled");
    _isBoost = parser.getValueBoolean(row, "is_boost");
    _fleetScale = parser.getValueBoolean(row, "fleet_scale");
    // The default visit time comes from this same row, and the type id names the definitions that
    // can override it.
    _setting.readDefault(ObjectType::CONTRACTOR_OVERRIDE, row, parser);
}

// Overrides do not reach this value or the wait, so while one is active the two need not add up to
// the total.
int ContractorDefinition::itTripDuration() const {
    return toInt(_itTripDuration / GameSettingValues::SHIPMENT_TRAIN_SPEED);
}

int ContractorDefinition::itWaitDuration() const {
    return toInt(_itWaitDuration / GameSettingValues::SHIPMENT_TRAIN_SPEED);
}

// Null when no configuration was linked or the linked one is gone, since the link does not keep it
// alive.
Ref<ContractorEndlessConfDefinition> ContractorDefinition::contractorEndlessConfDef() const {
    return _contractorEndlessConfDef.lock();
}

void ContractorDefinition::setContractorEndlessConfDefReference(ContractorEndlessConfDefinition* configuration) {
    _contractorEndlessConfDef = configuration;
}

} // namespace duzeva::game
