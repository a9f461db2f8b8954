/*
 * Answers the storage list's questions about a locomotive or wagon from the one definition the
 * entry holds. Each getter reads the definition afresh, casting it to the kind it needs, and falls
 * back to 0, an empty string or null when the definition is missing or of another kind. Nothing is
 * cached, so `setup` and `reset` have no derived values to refresh.
 */
#include "game/view/trains/assembly/SmallStorageItemDTO.h"

#include "game/core/definitions/Definition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void SmallStorageItemDTO::describe(ClassBuilder<SmallStorageItemDTO>& c) {
    c.path("duzeva.game.view.construction_yard.dto.SmallStorageItemDTO").constructor<>();
}

void SmallStorageItemDTO::setup(Definition* definition, bool fake) {
    _definition = definition;
    isFake = fake;
}

// An entry is reused from the pool and `setup` leaves the counts and flags alone, so whatever is
// not cleared here would show up on the next item. A new field needs a line here too.
void SmallStorageItemDTO::reset() {
    _definition = nullptr;
    isFake = false;
    amountInStorage = 0;
    amountForGems = 0;
    excludeFromCapacity = false;
    swapMode = false;
}

const Class& SmallStorageItemDTO::reflection() const {
    return classOf<SmallStorageItemDTO>();
}

// An entry without a definition equals nothing, not even itself. The object type is compared along
// with the id, so a locomotive and a wagon that share an id stay different.
bool SmallStorageItemDTO::equals(const SmallStorageItemDTO* value) const {
    return value && _definition && value->_definition && objectTypeId() == value->objectTypeId() &&
           defId() == value->defId() && isFake == value->isFake;
}

std::string SmallStorageItemDTO::locaKey() const {
    return _definition ? _definition->nameLocaKey() : std::string();
}

std::string SmallStorageItemDTO::objectTypeId() const {
    return _definition ? _definition->objectTypeId() : std::string();
}

std::string SmallStorageItemDTO::defId() const {
    return _definition ? _definition->id() : std::string();
}

int SmallStorageItemDTO::power() const {
    auto* locomotive = locoDef();
    return locomotive ? locomotive->power() : 0;
}

// Two steps can end in an empty string: the entry is no locomotive, or its locomotive has no era
// level.
std::string SmallStorageItemDTO::chargeMaterialId() const {
    auto* locomotive = locoDef();
    const auto eraLevel = locomotive ? locomotive->eraLevelDef() : nullptr;
    return eraLevel ? eraLevel->chargeMaterialId() : std::string();
}

int SmallStorageItemDTO::tax() const {
    auto* locomotive = locoDef();
    return locomotive ? locomotive->dispatchTax() : 0;
}

std::string SmallStorageItemDTO::railType() const {
    auto* part = trainPartDef();
    return part ? part->railType() : std::string();
}

int SmallStorageItemDTO::bonus() const {
    const auto wagon = as<WagonDefinition>(_definition.get());
    return wagon ? wagon->bonusPct() : 0;
}

std::string SmallStorageItemDTO::wagonType() const {
    const auto wagon = as<WagonDefinition>(_definition.get());
    return wagon ? wagon->wagonType() : std::string();
}

// A wagon whose total is 0 and a locomotive give the same answer, so the object type has to be
// checked first.
int SmallStorageItemDTO::totalBonus() const {
    const auto wagon = as<WagonDefinition>(_definition.get());
    return wagon ? wagon->totalBonus() : 0;
}

LocomotiveDefinition* SmallStorageItemDTO::locoDef() const {
    return as<LocomotiveDefinition>(_definition.get());
}

TrainPartDefinition* SmallStorageItemDTO::trainPartDef() const {
    return as<TrainPartDefinition>(_definition.get());
}

} // namespace duzeva::game
