/*
 * Shows the museum's statistics as a list with one row for each item that the museum model
 * returns. The row class is set once in created, and init supplies the data, so the figures are
 * read again at each init. The row renderer does the drawing of an item; this controller does no
 * counting of its own.
 */
#include "game/view/museum/MuseumStatisticsControllerZentile.h"

#include "game/model/gui/ActionResponder.h"
#include "game/model/museum/MuseumEvents.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/model/tracking/TrackingActions.h"
#include "game/view/museum/MuseumStatisticsItemRendererControllerZentile.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

namespace duzeva::game {

void MuseumStatisticsControllerZentile::describe(ClassBuilder<MuseumStatisticsControllerZentile>& c) {
    using T = MuseumStatisticsControllerZentile;
    c.base<BaseViewController>()
        .inject(&T::museumModel)
        .inject(&T::trackingService)
        .view(&T::_view, "museumStatisticsView")
        .component(&T::btnClose, "btnClose")
        .component(&T::btnBack, "btnBack")
        .component(&T::listOverview, "listOverview");
}

// The row class has to be known before init hands over the provider, so it is set here.
void MuseumStatisticsControllerZentile::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &MuseumStatisticsControllerZentile::onBtnCloseTriggered));
    btnBack->onTriggered().add(bound(this, &MuseumStatisticsControllerZentile::onBtnBackTriggered));
    listOverview->setControlClass(&classOf<MuseumStatisticsItemRendererControllerZentile>());
}

void MuseumStatisticsControllerZentile::init() {
    BaseViewController::init();
    trackingService->trackEvent(MuseumTrackingAction::MUSEUM_STATS);
    // The model's own rows, in its order.
    listOverview->setDataProvider(ui::ListProvider::createFrom(museumModel->getStatisticsItems()));
}

// Goes back by closing this screen through its responder, and does nothing when there is none.
void MuseumStatisticsControllerZentile::onBtnBackTriggered() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

// Unlike the back button, this does not touch the responder: it sends the close event for the
// museum and leaves the rest to its listeners.
void MuseumStatisticsControllerZentile::onBtnCloseTriggered() {
    dispatch(make<CloseMuseumEvent>(CloseMuseumEvent::CLOSE));
}

} // namespace duzeva::game
