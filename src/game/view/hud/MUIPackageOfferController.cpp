/*
 * Chooses at most one button to count down: that of a package offer that is due, or else that of
 * the cross promotion. updateCurrentOffer makes the whole choice again from the player model and
 * the server time, and remembers nothing of the last choice. It runs from init, once a second, on
 * PACKAGE_OFFER_CHANGED and from setVisibility, so an offer that runs out goes at a tick without
 * needing an event. Taps dispatch an event that asks for the offer or the promotion to be shown.
 */
#include "game/view/hud/MUIPackageOfferController.h"

#include "game/core/Config.h"
#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/player/CrossPromoOffer.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "runtime/Number.h"
#include "ui/control/button/Button.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

// The beginners' package stays on a browser's HUD after it is bought.
constexpr const char* KEPT_WHEN_BOUGHT_TYPE = "3";

} // namespace

void MUIPackageOfferController::describe(ClassBuilder<MUIPackageOfferController>& c) {
    c.base<BaseViewController>()
        .inject(&MUIPackageOfferController::playerModel)
        .inject(&MUIPackageOfferController::timeService)
        .component(&MUIPackageOfferController::btnBeginnersPackage, "btnBeginnersPackage")
        .component(&MUIPackageOfferController::btnGuano, "btnGuano")
        .component(&MUIPackageOfferController::btnBillsDeal, "btnBillsDeal")
        .component(&MUIPackageOfferController::btnFlashOffer, "btnFlashOffer")
        .component(&MUIPackageOfferController::btnCrossPromo, "btnCrossPromo");
}

MUIPackageOfferController::MUIPackageOfferController(ui::View* hostView) : _hostView(hostView) {}

void MUIPackageOfferController::created() {
    BaseViewController::created();
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    addContextListener(PlayerModelEvent::PACKAGE_OFFER_CHANGED,
                       bound(this, &MUIPackageOfferController::onPackageOfferChanged));
    // Built after mapComponents, because the map copies the button references as they are at this
    // moment. Types "4" and "5" share one button.
    _offerButtons = {
        {"2", btnBeginnersPackage}, {"3", btnGuano}, {"4", btnBillsDeal}, {"5", btnBillsDeal}, {"6", btnFlashOffer}};
    // A button under two types is connected once: the signal ignores a listener that it holds.
    for (const auto& [type, button] : _offerButtons) {
        button->onTriggered().add(bound(this, &MUIPackageOfferController::onCurrentOfferTriggered));
    }
    btnCrossPromo->onTriggered().add(bound(this, &MUIPackageOfferController::onCrossPromoTriggered));
    // Hides the buttons until updateCurrentOffer has picked one, whatever visibility the view gave
    // them.
    hideOfferButtons();
    btnCrossPromo->setVisible(false);
}

void MUIPackageOfferController::init() {
    BaseViewController::init();
    Timers::instance()->addEverySecond(bound(this, &MUIPackageOfferController::update));
    updateCurrentOffer();
}

void MUIPackageOfferController::deinit() {
    // Binds the same object and method as init did, so that the registered tick is the one
    // removed, and does so before the base class is taken down.
    Timers::instance()->removeEverySecond(bound(this, &MUIPackageOfferController::update));
    BaseViewController::deinit();
}

void MUIPackageOfferController::setVisibility(bool value) {
    _visibility = value;
    updateCurrentOffer();
}

void MUIPackageOfferController::onPackageOfferChanged(core::DispatcherEvent* event) {
    updateCurrentOffer();
}

void MUIPackageOfferController::update(double deltaTime) {
    updateCurrentOffer();
}

// Compares buttons, not types: when btnBillsDeal is spared, it is spared under both "4" and "5",
// where a comparison by type would hide it through the other entry. With the default null no offer
// button is spared. btnCrossPromo is not in the map, so callers handle it themselves.
void MUIPackageOfferController::hideOfferButtons(ui::Button* except) {
    for (const auto& [type, button] : _offerButtons) {
        if (button.get() != except) {
            button->setVisible(false);
        }
    }
}

void MUIPackageOfferController::updateCurrentOffer() {
    // Read once, so that both validity checks and the countdown below work with the same moment.
    const double now = timeService->currentServerTime();
    const auto offer = playerModel->packagesOffer();
    const bool offerValid = offer && offer->isValid(now);
    // This lifts only the isBought test. The offer must still be valid, so even a kept button goes
    // when its time is over.
    const bool keptWhenBought = Config::IS_BROWSER() && offer && offer->offerType == KEPT_WHEN_BOUGHT_TYPE;
    const bool offerDue = offerValid && (keptWhenBought || !offer->isBought);
    const auto promotion = playerModel->crossPromoOffer();
    const bool promotionValid = promotion && promotion->isValid(now);

    Ref<ui::Button> target;
    double endTime = 0;
    if (offerDue) {
        // A type without a button gives a null target. The cross promotion and the offer buttons
        // are then hidden and the method ends without showing anything, even if the promotion is
        // valid.
        const auto found = _offerButtons.find(offer->offerType);
        target = found == _offerButtons.end() ? nullptr : found->second;
        endTime = offer->endTime;
        // A package offer that is due takes the place of the cross promotion. Every other offer's button goes, so
        // that one of a type that the new offer replaced does not stay behind with its countdown stopped.
        btnCrossPromo->setVisible(false);
        hideOfferButtons(target);
    } else {
        hideOfferButtons();
        if (!promotionValid) {
            btnCrossPromo->setVisible(false);
            return;
        }
        target = btnCrossPromo;
        endTime = promotion->endTime;
    }
    if (!target) {
        return;
    }
    // Both times are in milliseconds: 90,500 left gives 90 seconds, while 900 left gives 0 and
    // hides the button.
    const int secondsLeft = toInt((endTime - now) / 1000);
    if (secondsLeft < 1 || !_visibility) {
        target->setVisible(false);
        return;
    }
    target->setText(TimeFormatUtil::formatSOTime(secondsLeft));
    // Below the limit even seconds are red and odd ones white, so the colour changes from one
    // second to the next: 300 is still white, 299 is white, 298 is red.
    target->setTextColor(secondsLeft % 2 == 0 && secondsLeft < BLINK_SECONDS ? RED : WHITE);
    target->setVisible(true);
}

void MUIPackageOfferController::onCurrentOfferTriggered() {
    dispatch(make<ShowPackageOfferEvent>(ShowPackageOfferEvent::OPEN_PACKAGE_OFFER));
}

void MUIPackageOfferController::onCrossPromoTriggered() {
    dispatch(make<CrossPromoEvent>(CrossPromoEvent::SHOW));
}

} // namespace duzeva::game
