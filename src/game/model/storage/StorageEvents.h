#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

/// Asks to sell a stored item, or to place it on the station.
class StorageEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SELL_ITEM = "StorageEvent.SELL_ITEM";
    static constexpr const char* PLACE_ITEM_TO_STATION = "StorageEvent.PLACE_ITEM_TO_STATION";

    StorageEvent(std::string_view type, std::string objectTypeId, std::string definitionId, std::string storageId,
                 double amount = 0)
        : DispatcherEvent(type),
          objectTypeId(std::move(objectTypeId)),
          definitionId(std::move(definitionId)),
          storageId(std::move(storageId)),
          amount(amount) {}

    std::string objectTypeId;
    std::string definitionId;
    /// The id of the storage's owner.
    std::string storageId;
    double amount;
};

/// Asks to show which train uses an item.
class ItemInUseEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SHOW = "ItemInUseEvent.SHOW";

    ItemInUseEvent(std::string_view type, std::string objectDefinitionType, std::string objectDefinitionId)
        : DispatcherEvent(type),
          objectDefinitionType(std::move(objectDefinitionType)),
          objectDefinitionId(std::move(objectDefinitionId)) {}

    std::string objectDefinitionType;
    std::string objectDefinitionId;
};

} // namespace duzeva::game
