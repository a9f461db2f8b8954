#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// Reports what the player does, and how long the start-up takes, to the server's analytics.
class ITrackingService : public virtual Object {
public:
    /// Opens the tracking connection and identifies the player. A second call is an error.
    virtual void initialize(const std::string& trackingTarget, const std::string& trackingToken,
                            bool trackingDebug) = 0;

    /// `properties` is a map, or null.
    virtual void trackEvent(const std::string& action, const Value& properties = {}) = 0;

    virtual void onPackageOfferShowed(const std::string& orderOfferId) = 0;
    virtual void onPackageOfferPurchaseRequest(const std::string& orderOfferId, const std::string& orderPackageId) = 0;

    /// Has the shape of the social network's invitation callback. Only a success is reported.
    virtual void onFriendInvited(bool success, bool canceled, const std::string& status) = 0;

    virtual void trackPreloaderStart() = 0;
    /// Called when a step of the start-up begins, and again when it is done.
    virtual void trackPreloaderStep(const std::string& stepName, bool isDone) = 0;
    virtual void trackPreloaderDone() = 0;
};

} // namespace duzeva::game
