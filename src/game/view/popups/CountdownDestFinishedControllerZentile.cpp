/*
 * Shows the picture of the closed destination at each init and waits for the OK button. The press
 * shares the journey if the toggle is on, then answers the popup with the close action; the
 * picture's release is left to the base class.
 */
#include "game/view/popups/CountdownDestFinishedControllerZentile.h"

#include "game/controller/social/GetWallpostDataMessage.h"
#include "game/model/destinations/DestinationViewData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/social/ISocialService.h"
#include "game/model/social/ShareData.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/view/View.h"

namespace duzeva::game {

void CountdownDestFinishedControllerZentile::describe(ClassBuilder<CountdownDestFinishedControllerZentile>& c) {
    c.base<CountdownDestPopup>()
        .inject(&CountdownDestFinishedControllerZentile::socialService)
        .view(&CountdownDestFinishedControllerZentile::_view, "journeyFinishedViewXML")
        .component(&CountdownDestFinishedControllerZentile::btnCheck, "btnCheck")
        .component(&CountdownDestFinishedControllerZentile::btnOk, "btnOk");
}

void CountdownDestFinishedControllerZentile::init() {
    CountdownDestPopup::init();
    // Adding the same handler again changes nothing, so it runs once a press however often the popup shows.
    btnOk->onTriggered().add(bound(this, &CountdownDestFinishedControllerZentile::onOkButtonTriggered));
    const auto finished = as<CountdownDestFinishedDTO>(data());
    // Data of another type leads to null here, which makes the base class give back any earlier
    // picture instead of loading one.
    showDestinationThumb(finished ? finished->definition.get() : nullptr);
}

void CountdownDestFinishedControllerZentile::onOkButtonTriggered() {
    const auto finished = as<CountdownDestFinishedDTO>(data());
    // The share needs the popup's data for its timestamp, so without the data it is skipped even
    // with the toggle on.
    if (finished && btnCheck->selected() && socialService) {
        socialService->share(make<ShareData>(GetWallpostDataMessage::TIMED_DESTINATION, Value::map()), nullptr,
                             finished->timestamp);
    }
    // Outside the condition, so OK closes the popup whether or not anything was shared.
    answer(ActionResponder::ACTION_CLOSE);
}

} // namespace duzeva::game
