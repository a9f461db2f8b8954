#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// Brings promo trains to the main station when it is empty, and takes away those whose offer is over. Offers are
/// named by their `PromoOfferType`.
class IPromoTrainTimerService : public virtual Object {
public:
    virtual void startPromoTrainTimer() = 0;
    virtual void resetAndStopPromoTrainTimer() = 0;

    /// A train leaves when the player closes an offer that counts as seen.
    virtual void setOfferSeen(const std::string& offerType) = 0;
    virtual bool getOfferSeen(const std::string& offerType) const = 0;

    /// Keeps the offer's train away for the configured time, from now.
    virtual void delayNextArrival(const std::string& promoOfferType) = 0;
};

} // namespace duzeva::game
