/*
 * Fills a placement event's type and id fields from its definition, so that listeners needn't tell
 * a purchase from a free placement.
 */
#include "game/model/station/BuildableEvents.h"

#include "game/definitions/PriceDefinition.h"

namespace duzeva::game {

BuildablePlacementEvent::BuildablePlacementEvent(std::string_view type, Ref<Definition> definition, int amount)
    : DispatcherEvent(type), definition(definition), amount(amount) {
    // A price names the item it sells, so the ids come from there and not from the price itself.
    // With a null definition they stay empty.
    if (const auto price = as<PriceDefinition>(definition)) {
        objectType = price->objectDefinitionType();
        objectDefinitionId = price->objectDefinitionId();
        priceId = price->id();
    } else if (definition) {
        objectType = definition->objectTypeId();
        objectDefinitionId = definition->id();
    }
}

Ref<BuildablePlacementEvent> BuildablePlacementEvent::createFinish(bool cancel, Ref<MaterialsAndXpLoad> profit) {
    auto event = make<BuildablePlacementEvent>(FINISH, nullptr);
    event->cancel = cancel;
    event->profit = std::move(profit);
    return event;
}

} // namespace duzeva::game
