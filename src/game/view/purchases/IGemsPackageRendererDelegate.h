#pragma once

#include "game/view/gui/IViewControllerDelegate.h"

namespace duzeva::game {

class IPurchaseService;
class ISubscriptionsModel;
class ITimeService;
class PackageReference;

/// What a row of the gem store asks of the store: the services that its package is drawn from, and its buttons.
class IGemsPackageRendererDelegate : public virtual IViewControllerDelegate {
public:
    virtual IPurchaseService* purchases() const = 0;
    virtual ISubscriptionsModel* subscriptions() const = 0;
    virtual ITimeService* clock() const = 0;

    virtual void onBuyPackage(PackageReference* reference) = 0;
    virtual void onClaimPackage(PackageReference* reference) = 0;
};

} // namespace duzeva::game
