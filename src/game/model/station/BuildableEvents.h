#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

class BuildableDTO;
class Definition;
class MaterialsAndXpLoad;

/// Asks to place a building, decoration or flag that the player has chosen in the shop.
class BuyBuildableEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* BUY = "BuyBuildableEvent.BUY";

    BuyBuildableEvent(std::string_view type, std::string priceId, int amount)
        : DispatcherEvent(type), priceId(std::move(priceId)), amount(amount) {}

    std::string priceId;
    int amount;
};

/// Starts or ends the mode in which the player drags an item over the buildlines.
class BuildablePlacementEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* START = "BuildablePlacementEvent.START";
    static constexpr const char* FINISH = "BuildablePlacementEvent.FINISH";

    /// `definition` is the item's price when it is being bought, and the item's own definition when it is not.
    BuildablePlacementEvent(std::string_view type, Ref<Definition> definition, int amount = 1);

    static Ref<BuildablePlacementEvent> createFinish(bool cancel, Ref<MaterialsAndXpLoad> profit);

    Ref<Definition> definition;
    std::string objectType;
    std::string objectDefinitionId;
    /// Empty unless the item is being bought.
    std::string priceId;
    /// Empty unless the item comes from the gift box.
    std::string giftKey;
    /// How many copies stand side by side.
    int amount;
    /// The placement ended without a change.
    bool cancel = false;
    /// Shown in a bubble when the placement ends. May be null.
    Ref<MaterialsAndXpLoad> profit;
};

/// What the player decided to do with the item that is selected in edit mode.
class StationBuildableEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* BUILDABLE_BUY = "StationBuildableEvent.BUILDABLE_BUY";
    static constexpr const char* BUILDABLE_STORE = "StationBuildableEvent.BUILDABLE_STORE";
    static constexpr const char* BUILDABLE_SELL = "StationBuildableEvent.BUILDABLE_SELL";
    static constexpr const char* BUILDABLE_MOVE = "StationBuildableEvent.BUILDABLE_MOVE";
    static constexpr const char* BUILDABLE_PLACE = "StationBuildableEvent.BUILDABLE_PLACE";
    static constexpr const char* BUILDABLE_CANCEL = "StationBuildableEvent.BUILDABLE_CANCEL";

    explicit StationBuildableEvent(std::string_view type, std::string stationUId = {}, std::string objectTypeId = {},
                                   std::string objectId = {}, Ref<BuildableDTO> buildableDTO = {})
        : DispatcherEvent(type),
          stationUId(std::move(stationUId)),
          objectTypeId(std::move(objectTypeId)),
          objectId(std::move(objectId)),
          buildableDTO(std::move(buildableDTO)) {}

    std::string stationUId;
    std::string objectTypeId;
    /// "-1" for an item that is not on the station yet.
    std::string objectId;
    Ref<BuildableDTO> buildableDTO;
};

} // namespace duzeva::game
