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

/// A storage has changed, or the count of its new items.
class StorageModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* STORAGE_UPDATED = "StorageModelEvent.STORAGE_UPDATED";
    static constexpr const char* STORAGE_NEW_ITEM_COUNTER_UPDATED =
        "StorageModelEvent.STORAGE_NEW_ITEM_COUNTER_UPDATED";

    StorageModelEvent(std::string_view type, std::string storageId, std::string objectTypeId = {},
                      std::string definitionId = {}, int changedAmount = 0)
        : DispatcherEvent(type),
          storageId(std::move(storageId)),
          objectTypeId(std::move(objectTypeId)),
          definitionId(std::move(definitionId)),
          changedAmount(changedAmount) {}

    std::string storageId;
    /// The item concerned; empty when it is the whole storage.
    std::string objectTypeId;
    std::string definitionId;
    /// Negative only for items that were taken out for use.
    int changedAmount;
};

} // namespace duzeva::game
