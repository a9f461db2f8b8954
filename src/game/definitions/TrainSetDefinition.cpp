/*
 * Loads a train set and lets it answer as a train. `initBy` stores only the ids; the locomotive
 * and wagon records must then be linked through `setLocomotiveDefReference` and
 * `addWagonDefReference`. The train methods work on those weak links, not on the ids.
 */
#include "game/definitions/TrainSetDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"

namespace duzeva::game {

void TrainSetDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _locomotiveDefId = parser.getText(row, "locomotive_def_id");
    _bonus = parser.getValueInt(row, "bonus");
    _wagons = parser.getStringArray(row, "wagon_def_ids");
}

std::vector<Ref<WagonDefinition>> TrainSetDefinition::wagonsDefs() const {
    return followLinks(_wagonsDefs);
}

int TrainSetDefinition::dispatchTax() const {
    // Call this only while a locomotive is linked, since the pointer is used directly.
    return getLocoDefinition()->dispatchTax();
}

std::string TrainSetDefinition::chargeMaterialId() const {
    return getLocoDefinition()->eraLevelDef()->chargeMaterialId();
}

Ref<LocomotiveDefinition> TrainSetDefinition::getLocoDefinition() const {
    return _locoDef.lock();
}

Ref<WagonDefinition> TrainSetDefinition::getWagonDefinition(int index) const {
    // The index counts linked wagons, not ids in the row: with three ids but two links, index 2
    // gives null.
    if (index < 0 || index >= numWagons()) {
        return nullptr;
    }
    return _wagonsDefs[static_cast<std::size_t>(index)].lock();
}

void TrainSetDefinition::addWagonDefReference(WagonDefinition* wagon) {
    // Add the wagons in the order of the train, because the position in this list is the index
    // that `getWagonDefinition` takes.
    _wagonsDefs.emplace_back(wagon);
}

void TrainSetDefinition::setLocomotiveDefReference(LocomotiveDefinition* locomotive) {
    _locoDef = locomotive;
}

} // namespace duzeva::game
