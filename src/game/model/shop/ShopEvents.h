#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

class LocomotiveDefinition;

/// The steps of buying an item for game currency, from the request to the report that it is done.
class ShopEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* REQUESTED_BUY_ITEM = "ShopEvent.REQUESTED_BUY_ITEM";
    static constexpr const char* REQUESTED_ITEM_INFO = "ShopEvent.REQUESTED_ITEM_INFO";
    static constexpr const char* REQUESTED_MATERIALS_OPEN = "ShopEvent..REQUESTED_MATERIALS_OPEN";
    static constexpr const char* BUY_TO_STORAGE = "ShopEvent.BUY_TO_STORAGE";
    static constexpr const char* BUY_MYSTERY_DEPOT = "ShopEvent.BUY_MYSTERY_DEPOT";
    static constexpr const char* BUY_STATION = "ShopEvent.BUY_STATION";
    static constexpr const char* BUY_EXTENSION = "ShopEvent.BUY_EXTENSION";
    static constexpr const char* BUY_BULK = "ShopEvent.BUY_BULK";
    static constexpr const char* PURCHASED = "ShopEvent.PURCHASED";

    explicit ShopEvent(std::string_view type, std::string priceId = {}, std::string ownerId = {}, int amount = 1)
        : DispatcherEvent(type), priceId(std::move(priceId)), ownerId(std::move(ownerId)), amount(amount) {}

    std::string priceId;
    /// Who buys.
    std::string ownerId;
    int amount;
    /// A building, decoration or flag goes to storage instead of being placed.
    bool buildableToStorage = false;
};

/// Opens the shop on the next level of an extension.
class ShopOpenExtensionEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* OPEN_SHOP_NEW_EXTENSIONS = "TrainManagementEvent.OPEN_SHOP_NEW_EXTENSIONS";

    ShopOpenExtensionEvent(std::string_view type, std::string extensionTypeDefId)
        : DispatcherEvent(type), extensionTypeDefId(std::move(extensionTypeDefId)) {}

    std::string extensionTypeDefId;
};

/// Opens the shop on what the construction yard's filters show.
class ShopOpenFromCYEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* REQUEST_OPEN = "ShopOpenFromCYEvent.REQUEST_OPEN";

    ShopOpenFromCYEvent(std::string_view type, std::string filtersSetId, std::string filterId, int slotsFilter)
        : DispatcherEvent(type),
          filtersSetId(std::move(filtersSetId)),
          filterId(std::move(filterId)),
          slotsFilter(slotsFilter) {}

    std::string filtersSetId;
    std::string filterId;
    int slotsFilter;
    /// The locomotive of the train being assembled, if it has one.
    std::string locomotiveDefinitionId;
};

/// Opens the shop on a locomotive that the museum lists.
class ShopOpenFromMuseumEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* REQUEST_OPEN = "ShopOpenFromMuseumEvent.REQUEST_OPEN";

    ShopOpenFromMuseumEvent(std::string_view type, Ref<LocomotiveDefinition> locoDef)
        : DispatcherEvent(type), locoDef(std::move(locoDef)) {}

    Ref<LocomotiveDefinition> locoDef;
};

/// Asks the server for a special offer.
class SpecialOfferRequestEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* REQUEST = "SpecialOfferRequestEvent.REQUEST";

    SpecialOfferRequestEvent(std::string_view type, std::string offerId)
        : DispatcherEvent(type), offerId(std::move(offerId)) {}

    std::string offerId;
};

/// A special offer record has been accepted.
class SpecialOfferModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* NEW_OFFER = "SpecialOfferModelEvent.NEW_OFFER";

    SpecialOfferModelEvent(std::string_view type, std::string offerId)
        : DispatcherEvent(type), offerId(std::move(offerId)) {}

    std::string offerId;
};

/// The number of new items in the shop has changed.
class PricesDefinitionsServiceEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SHOP_NEW_ITEM_COUNTER_UPDATED =
        "PricesDefinitionsServiceEvent.SHOP_NEW_ITEM_COUNTER_UPDATED";

    using DispatcherEvent::DispatcherEvent;
};

} // namespace duzeva::game
