/*
 * Works out whose storage a station's items count against, and gives items back to that storage.
 * The string from itemOwner is the owner key for returnToStorage, which does not test it for being
 * empty.
 */
#include "game/controller/buildables/StationOwner.h"

#include "game/core/ObjectType.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/IStorageModel.h"

namespace duzeva::game {

std::string itemOwner(const StationVO& station) {
    if (station.stationType() == StationType::CONTRACTOR) {
        return station.contractorId();
    }
    if (station.stationType() == StationType::PLAYER) {
        return ObjectType::PLAYER;
    }
    return {};
}

void returnToStorage(IStorageModel& storage, const std::string& owner, BuildableDefinition* definition) {
    // The lookup comes first so that an item already listed is not registered again.
    if (!storage.getStorageItem(owner, definition->objectTypeId(), definition->id())) {
        storage.addItemToRegister(owner, definition, 1);
    }
    storage.returnItem(owner, definition->objectTypeId(), definition->id(), 1);
}

} // namespace duzeva::game
