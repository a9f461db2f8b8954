/*
 * Fills the popup at each init with the destination's picture and a countdown widget built on its
 * view, then closes on the button.
 */
#include "game/view/popups/CountdownDestUnlockedControllerZentile.h"

#include "game/definitions/CountdownDestinationDefinition.h"
#include "game/model/destinations/DestinationViewData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/view/widgets/CountdownController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

namespace duzeva::game {

void CountdownDestUnlockedControllerZentile::describe(ClassBuilder<CountdownDestUnlockedControllerZentile>& c) {
    c.base<CountdownDestPopup>()
        .view(&CountdownDestUnlockedControllerZentile::_view, "journeyUnlockedViewXML")
        .component(&CountdownDestUnlockedControllerZentile::btnClose, "btnClose");
}

void CountdownDestUnlockedControllerZentile::init() {
    CountdownDestPopup::init();
    btnClose->onTriggered().add(bound(this, &CountdownDestUnlockedControllerZentile::onCloseButtonTriggered));
    const auto unlocked = as<CountdownDestUnlockedDTO>(data());
    // Missing data gives null, and the popup shows without a picture.
    showDestinationThumb(unlocked ? unlocked->definition.get() : nullptr);
    // A new widget replaces the one of an earlier showing, so each init starts from a fresh one.
    _countdownController = make<CountdownController>(_view, false);
    // Without data or a definition the time shown is 0.
    _countdownController->showTime(unlocked && unlocked->definition ? unlocked->definition->activeTime() : 0);
}

void CountdownDestUnlockedControllerZentile::onCloseButtonTriggered() {
    answer(ActionResponder::ACTION_CLOSE);
}

void CountdownDestUnlockedControllerZentile::destroy() {
    // The widget was built on the popup's view, so it is let go before the base class destroys the
    // popup.
    _countdownController = nullptr;
    CountdownDestPopup::destroy();
}

} // namespace duzeva::game
