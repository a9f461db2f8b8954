/*
 * Counts down to the end of one special offer, the one with the id SO_ID. The work is split in
 * two: updateSpecialOfferTime asks the model for the end and stores it, while update turns the
 * stored end into the caption and the visibility once a second. The model is asked again only in
 * init and when a new offer with that id is announced. A tap dispatches a request to open the
 * offer.
 */
#include "game/view/hud/MUISpecialOfferController.h"

#include "game/core/Timers.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/player/GameComponents.h"
#include "game/model/shop/ISpecialOfferModel.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/shop/SpecialOfferVO.h"
#include "runtime/Number.h"
#include "ui/control/button/Button.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void MUISpecialOfferController::describe(ClassBuilder<MUISpecialOfferController>& c) {
    c.base<BaseViewController>()
        .inject(&MUISpecialOfferController::specialOfferModel)
        .inject(&MUISpecialOfferController::timeService)
        .component(&MUISpecialOfferController::btnSpecialOffer, "btnSpecialOffer");
}

MUISpecialOfferController::MUISpecialOfferController(ui::View* hostView) : _hostView(hostView) {}

void MUISpecialOfferController::created() {
    BaseViewController::created();
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    addContextListener(SpecialOfferModelEvent::NEW_OFFER, bound(this, &MUISpecialOfferController::onNewSpecialOffer));
    btnSpecialOffer->onTriggered().add(bound(this, &MUISpecialOfferController::onBtnSpecialOffer));
}

void MUISpecialOfferController::init() {
    BaseViewController::init();
    Timers::instance()->addEverySecond(bound(this, &MUISpecialOfferController::update));
    updateSpecialOfferTime();
}

void MUISpecialOfferController::deinit() {
    Timers::instance()->removeEverySecond(bound(this, &MUISpecialOfferController::update));
    BaseViewController::deinit();
}

void MUISpecialOfferController::onBtnSpecialOffer() {
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_SPECIAL_OFFER));
}

void MUISpecialOfferController::onNewSpecialOffer(core::DispatcherEvent* event) {
    // The event is raised for other ids too; those leave the stored end as it is.
    if (cast<SpecialOfferModelEvent>(event)->offerId == SO_ID) {
        updateSpecialOfferTime();
    }
}

// Only stores the end; the button itself changes at the next tick or call of setVisibility. The
// value -1 covers both an offer that is not valid and one that the model does not return.
void MUISpecialOfferController::updateSpecialOfferTime() {
    const auto offer = specialOfferModel->isOfferValid(SO_ID) ? specialOfferModel->getOffer(SO_ID) : nullptr;
    _specialOfferEnd = offer ? offer->endTime() : -1;
}

void MUISpecialOfferController::update(double deltaTime) {
    // With an end 90,500 ms ahead this gives 90. With 900 ms left it gives 0, the same as without
    // an offer, and the button is hidden.
    const int secondsLeft =
        _specialOfferEnd == -1 ? 0 : toInt((_specialOfferEnd - timeService->currentServerTime()) / 1000);
    btnSpecialOffer->setText(TimeFormatUtil::formatSOTime(secondsLeft));
    // A button that counts nothing down would only show a row of zeros.
    btnSpecialOffer->setVisible(_visibility && secondsLeft > 0);
    // Done on every update, after the visibility is set and also when the button is hidden. The
    // instance may be null, and the step is then skipped.
    if (GameComponents::instance) {
        GameComponents::instance->updateButtonZentile(GameComponents::SO, btnSpecialOffer);
    }
}

void MUISpecialOfferController::setVisibility(bool value) {
    _visibility = value;
    // Redraws at once instead of waiting for the next tick. The delta is not read, so 0 will do.
    update(0);
}

} // namespace duzeva::game
