/*
 * Takes a train's locomotive and wagon definitions out of any ITrain and holds them as a train of
 * their own, whose costs are read from the locomotive when asked for.
 */
#include "game/model/train/TrainDescriptor.h"

#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/train/TrainUtil.h"

namespace duzeva::game {

Ref<TrainDescriptor> TrainDescriptor::initBy(const ITrain* train) {
    return initByLocoAndWagons(train->getLocoDefinition(), TrainUtil::getWagons(train));
}

Ref<TrainDescriptor> TrainDescriptor::initByLocoAndWagons(Ref<LocomotiveDefinition> locoDef,
                                                          std::vector<Ref<WagonDefinition>> wagonDefs) {
    const auto descriptor = make<TrainDescriptor>();
    descriptor->_locoDef = std::move(locoDef);
    descriptor->_wagons = std::move(wagonDefs);
    return descriptor;
}

int TrainDescriptor::dispatchTax() const {
    // The locomotive must be set; there is no check for null here or in chargeMaterialId.
    return _locoDef->dispatchTax();
}

std::string TrainDescriptor::chargeMaterialId() const {
    return _locoDef->eraLevelDef()->chargeMaterialId();
}

Ref<WagonDefinition> TrainDescriptor::getWagonDefinition(int index) const {
    // With three wagons, 0 to 2 give a wagon, -1 and 3 give null.
    return index >= 0 && index < numWagons() ? _wagons[index] : nullptr;
}

} // namespace duzeva::game
