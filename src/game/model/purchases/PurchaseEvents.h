#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

/// Asks for the gem store, to buy a package for real money, or to claim a subscription's gems.
class PaymentEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* REQUESTED_OPEN_GEMS_OFFER = "PaymentEvent.REQUESTED_OPEN_GEMS_OFFER";
    static constexpr const char* REQUESTED_BUY_PACKAGE = "PaymentEvent.REQUESTED_BUY_PACKAGE";
    static constexpr const char* REQUESTED_CLAIM_PACKAGE = "PaymentEvent.REQUESTED_CLAIM_PACKAGE";

    explicit PaymentEvent(std::string_view type, std::string packageDefinitionId = {},
                          std::string packageReferenceIdentifier = {})
        : DispatcherEvent(type),
          packageDefinitionId(std::move(packageDefinitionId)),
          packageReferenceIdentifier(std::move(packageReferenceIdentifier)) {}

    std::string packageDefinitionId;
    /// Names the package within an offer.
    std::string packageReferenceIdentifier;
};

/// How a step of a real-money purchase turned out.
class PurchaseServiceEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* INITIALIZED = "PurchaseServiceEvent.INITIALIZED";
    static constexpr const char* FETCH_DONE = "PurchaseServiceEvent.FETCH_DONE";
    static constexpr const char* CONSUMED = "PurchaseServiceEvent.CONSUMED";
    static constexpr const char* PURCHASE_DELIVERED = "PurchaseServiceEvent.PURCHASE_DELIVERED";
    static constexpr const char* PURCHASE_FAILED = "PurchaseServiceEvent.PURCHASE_FAILED";
    static constexpr const char* USER_CANCELED = "PurchaseServiceEvent.USER_CANCELED";
    static constexpr const char* QPY_FAILED = "PurchaseServiceEvent.QPY_FAILED";
    static constexpr const char* WAITING_FOR_VERIFICATION = "PurchaseServiceEvent.WAITING_FOR_VERIFICATION";

    PurchaseServiceEvent(std::string_view type, bool success) : DispatcherEvent(type), success(success) {}

    bool success;
    std::string errorMessage;
    std::string storeId;
};

/// Asks for the popup of the player's current package offer.
class ShowPackageOfferEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* OPEN_PACKAGE_OFFER = "ShowPackageOfferEvent.OPEN_PACKAGE_OFFER";

    using DispatcherEvent::DispatcherEvent;
};

/// The kinds of offer that a promotional train can bring.
struct PromoOfferType {
    static constexpr const char* PACKAGE_OFFER = "PACKAGE_OFFER";
    static constexpr const char* CROSS_PROMO_OFFER = "CROSS_PROMO_OFFER";
    static constexpr const char* INVALID_OFFER = "INVALID_OFFER";
};

/// The player closed the popup of an offer.
class PromoOfferEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* PROMO_OFFER_CLOSED = "PROMO_OFFER_CLOSED";

    PromoOfferEvent(std::string_view type, std::string promoOfferType)
        : DispatcherEvent(type), promoOfferType(std::move(promoOfferType)) {}

    std::string promoOfferType;
};

} // namespace duzeva::game
