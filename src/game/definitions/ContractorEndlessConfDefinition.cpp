/*
 * Turns one row into the text keys for endless quests. The contractor id has its own column, while
 * the other values come out of the single JSON object in loca_codes.
 */
#include "game/definitions/ContractorEndlessConfDefinition.h"

#include "core/util/ReflectUtil.h"
#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

void ContractorEndlessConfDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _contractorId = parser.getText(row, ValueNames::CONTRACTOR_ID);
    const Value codes = parser.getJSONObject(row, "loca_codes");
    // The JSON names count the ANDs and the fields count the objectives: one AND joins two, so
    // conditionSingleAND fills the double text and conditionDoubleAND the triple one.
    _singleObjectiveLoca = ReflectUtil::getTextField(codes, "conditionSimple", false);
    _doubleObjectiveLoca = ReflectUtil::getTextField(codes, "conditionSingleAND", false);
    _trippleObjectiveLoca = ReflectUtil::getTextField(codes, "conditionDoubleAND", false);
    _dualConditionLoca = ReflectUtil::getTextField(codes, "conditionSingleOR", false);
    _storyList = textsOf(ReflectUtil::getArrayField(codes, "storyList", false));
}

} // namespace duzeva::game
