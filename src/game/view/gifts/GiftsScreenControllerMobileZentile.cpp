/*
 * Adds the friend picker as a third state of the gifts screen and shows one of three panels to
 * match the state. Both overrides run the base version first, which looks after the tabs and
 * resend mode, and then set the controls that only this layout has.
 */
#include "game/view/gifts/GiftsScreenControllerMobileZentile.h"

#include "game/view/gifts/send/SendGiftsControllerZentile.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"

namespace duzeva::game {

void GiftsScreenControllerMobileZentile::describe(ClassBuilder<GiftsScreenControllerMobileZentile>& c) {
    using T = GiftsScreenControllerMobileZentile;
    c.base<GiftsScreenControllerZentile>()
        .component(&T::scSelectFriends, "scSelectFriends")
        .component(&T::btnBack, "btnBack")
        .component(&T::grpSecondLine, "grpSecondLine")
        .component(&T::scTopButtons, "scTopButtons");
}

void GiftsScreenControllerMobileZentile::setupControls() {
    GiftsScreenControllerZentile::setupControls();
    // All three panels start hidden; the first updateViewState for a known state shows one.
    scCollectGifts->setVisible(false);
    scSendGifts->setVisible(false);
    scSelectFriends->setVisible(false);
    btnBack->onTriggered().add(bound(this, &GiftsScreenControllerMobileZentile::onBack));
}

bool GiftsScreenControllerMobileZentile::searchShown() const {
    // The search belongs to the friend picker here.
    return state() == SEND_GIFT_SELECT_FRIEND;
}

void GiftsScreenControllerMobileZentile::updateViewState() {
    // The base has no branch for the picker, so the selected tab stays as it was while friends are
    // chosen.
    GiftsScreenControllerZentile::updateViewState();
    const std::string current = state();
    const bool picker = current == SEND_GIFT_SELECT_FRIEND;
    // An unknown state leaves the panels alone.
    if (current != GIFT_BOX && current != SEND_GIFT && !picker) {
        return;
    }
    btnBack->setVisible(picker);
    scTopButtons->setVisible(!picker);
    grpSecondLine->setVisible(!picker);
    scCollectGifts->setVisible(current == GIFT_BOX);
    scSendGifts->setVisible(current == SEND_GIFT);
    scSelectFriends->setVisible(picker);
    sendController()->setIsResending(false);
}

void GiftsScreenControllerMobileZentile::onBack() {
    setState(SEND_GIFT);
}

} // namespace duzeva::game
