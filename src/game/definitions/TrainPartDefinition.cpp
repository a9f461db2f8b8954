/*
 * Loads the columns that locomotives and wagons share, answers filter queries by name and derives
 * the rail type from the era. The train sets are not in the row: they are added one by one through
 * `addTrainSetDefReference` and held as weak links.
 */
#include "game/definitions/TrainPartDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/RailType.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/definitions/ValueNames.h"
#include "runtime/Text.h"

namespace duzeva::game {

void TrainPartDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    // Only a pointer to the shared text is kept, so that text must outlive this record.
    _eraId =
        &SharedTexts::of(LocomotiveEraId::getFromOldId(text::orNull(parser.getValueString(row, ValueNames::ERA_ID))));
    _sellPrice = parser.getValueFloat(row, ValueNames::SELL_PRICE);
    _turnDist = static_cast<std::uint32_t>(parser.getValueInt(row, ValueNames::TURN_DIST));
    _offsetY = parser.getValueInt(row, ValueNames::OFFSET_Y);
    _isSellable = parser.getValueBoolean(row, ValueNames::IS_SELLABLE);
    _contentId = parser.getText(row, ValueNames::CONTENT_ID);
    // The column holds twice the width, and the integer division drops a half: 75 becomes 37.
    _width = parser.getValueInt(row, "width2") / 2;
}

Value TrainPartDefinition::getFilterData(const std::string& name) const {
    if (name == "is_sellable") {
        return _isSellable ? 1 : 0;
    }
    if (name == "era_id") {
        // A part of no era answers with an empty `Value`, not with an empty text.
        return eraId().empty() ? Value() : Value(eraId());
    }
    return Definition::getFilterData(name);
}

std::string TrainPartDefinition::railType() const {
    if (eraId() == LocomotiveEraId::MAGLEV) {
        return RailType::MAGLEV;
    }
    // Any other era, and also none, falls back to `CASSIC`.
    return eraId() == LocomotiveEraId::HYPERLOOP ? RailType::HYPERLOOP : RailType::CASSIC;
}

std::vector<Ref<TrainSetDefinition>> TrainPartDefinition::trainSets() const {
    return followLinks(_trainSets);
}

// The order of the calls matters, because the first set added counts as the part's own.
void TrainPartDefinition::addTrainSetDefReference(TrainSetDefinition* trainSet) {
    _trainSets.emplace_back(trainSet);
}

} // namespace duzeva::game
