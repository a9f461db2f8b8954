#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::game {

class IPlayerModel;
class IPurchaseService;
class ITimeService;
class PackageReference;
class PackagesOffer;

/// What the popups of the player's current package offer share. Each reads the offer when it is shown, asks the store
/// for its prices when they are not known yet, and counts down to the offer's end once a second. It closes itself,
/// telling the game that an offer popup closed, when the offer is over or gone, and also when another offer has taken
/// its place: what it shows, and sells, is the offer that it was filled from. A back key closes it without that word.
class OfferPopupController : public BaseViewController {
public:
    static void describe(ClassBuilder<OfferPopupController>& c);

    bool cancelable() const override { return true; }

    void init() override;
    void deinit() override;
    void destroy() override;

    /// Asks for the purchase of an entry of the offer, and closes.
    void buy(const PackageReference& entry);
    /// Closes the popup as the player or the countdown does.
    void close();
    /// Closes the popup that cannot show its offer, without the word that an offer popup closed.
    void dismiss();

    Ref<ITimeService> timeService;
    Ref<IPurchaseService> purchaseService;
    Ref<IPlayerModel> playerModel;

protected:
    /// The offer that the popup shows; null when the player had none at `init`.
    const Ref<PackagesOffer>& offer() const { return _offer; }

    /// Draws the offer, at each showing. `offer()` may be null.
    virtual void fill() = 0;
    /// The store's prices came while the offer still shows.
    virtual void onPricesFetched() = 0;
    /// The whole seconds left, 0 once the end has come.
    virtual void showTimeLeft(int seconds) = 0;

private:
    void onFetchDone(core::DispatcherEvent* event);
    void onEverySecond(double elapsedMs);
    void stopTicking();

    Ref<PackagesOffer> _offer;
    bool _shown = false;
};

} // namespace duzeva::game
