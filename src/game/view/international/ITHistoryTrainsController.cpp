/*
 * Fills a list with the trains from the view data and labels three tabs with the player's train
 * counts. The wiring is done once in created(), while init() reads the data and replaces the
 * list's rows and the tab texts. The list builds its rows with ITHistoryTrainViewController, which
 * gets this screen as its context. A tab does not switch anything here: it closes the screens and
 * sends an event that opens train management in the matching state.
 */
#include "game/view/international/ITHistoryTrainsController.h"

#include "game/core/Config.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/international/InternationalViewData.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainViewData.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/international/ITHistoryTrainViewController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/control/scroller/ScrollerSlider.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

#include <string>

namespace duzeva::game {

// The tabs and the slider are optional controls, so a layout may leave them out and their fields
// are checked before use. The close button and the list are used unchecked, so each layout has to
// have them.
void ITHistoryTrainsController::describe(ClassBuilder<ITHistoryTrainsController>& c) {
    using T = ITHistoryTrainsController;
    c.base<BaseViewController>()
        .inject(&T::guiService)
        .inject(&T::playerModel)
        .inject(&T::trainsModel)
        .view(&T::_view, "trainManagementHistoryView_xml")
        .component(&T::btnLocalTrains, "btnLocalTrains")
        .component(&T::btnInternationalTrains, "btnInternationalTrains")
        .component(&T::btnDepotTrains, "btnDepotTrains")
        .component(&T::btnClose, "btnClose")
        .component(&T::listHistory, "listHistory")
        .component(&T::sldHistory, "sldHistory")
        .extension(OptionalControls{{"btnLocalTrains", "btnInternationalTrains", "btnDepotTrains", "sldHistory"}});
}

void ITHistoryTrainsController::created() {
    using T = ITHistoryTrainsController;
    BaseViewController::created();
    if (btnLocalTrains) {
        btnLocalTrains->onTriggered().add(bound(this, &T::onBtnLocalTrainsTriggered));
    }
    if (btnInternationalTrains) {
        btnInternationalTrains->onTriggered().add(bound(this, &T::onBtnInternationalTrainsTriggered));
    }
    if (btnDepotTrains) {
        btnDepotTrains->onTriggered().add(bound(this, &T::onBtnDepotTrainsTriggered));
    }
    btnClose->onTriggered().add(bound(this, &T::onBtnCloseTriggered));
    // A row needs its context before its first entry.
    listHistory->setRendererContext(Value(static_cast<const Object*>(this)));
    // The list creates its rows from this class, so the entries given to it in init() have to be
    // TrainHistoryDTO objects, which is what the row's setData() expects.
    listHistory->setControlClass(&classOf<ITHistoryTrainViewController>());
    if (sldHistory) {
        // A scroll bar follows the list and moves it; the screen itself only shows it while there is more to see. It
        // changes only when the list's reach does, so the view starts it hidden, as for a list that fits.
        if (const auto bar = as<ui::ScrollerSlider>(sldHistory)) {
            // Only a ScrollerSlider is tied to the list; another kind of control under that name
            // is still shown and hidden below.
            bar->setControlScroller(listHistory);
        }
        listHistory->onMaxScrollPositionChanged().add(bound(this, &T::onListMaxPositionChanged));
    }
}

// Expects the screen's data to be ITHistoryTrainsViewData. Rows keep the order of its items; no
// sorting happens here, and an empty list gives an empty provider.
void ITHistoryTrainsController::init() {
    BaseViewController::init();
    const auto viewData = cast<ITHistoryTrainsViewData>(data());
    std::vector<Value> rows;
    rows.reserve(viewData->items.size());
    for (const Ref<TrainHistoryDTO>& item : viewData->items) {
        rows.emplace_back(static_cast<const Object*>(item.get()));
    }
    listHistory->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));

    const auto player = playerModel->duzevaPlayer();
    // Pairs each tab with its train type and slot count, so a new kind of train needs one more
    // entry here as well as its own button and handler.
    const struct {
        ui::ToggleButton* button;
        const char* trainType;
        int slots;
    } tabs[] = {{btnLocalTrains, TrainType::LOCAL, player->trainSlotsCountLocal()},
                {btnInternationalTrains, TrainType::IT, player->trainSlotsCountIt()},
                {btnDepotTrains, TrainType::DEPOT, player->trainSlotsCountDepot()}};
    for (const auto& tab : tabs) {
        if (!tab.button) {
            continue;
        }
        // These are toggle buttons, but none of them stands for this screen, so all start
        // unselected each time it opens.
        tab.button->setSelected(false);
        // Trains, not the slots that they take, over the slots.
        const auto trains = trainsModel->getTrainsByType(tab.trainType);
        // Two local trains with five local slots read "2/5".
        tab.button->setText(std::to_string(trains.size()) + "/" + std::to_string(tab.slots));
    }
}

// Bound only when the slider exists, so it needs no check here. A list that fits has a maximum of
// 0 and hides the slider; any greater maximum shows it.
void ITHistoryTrainsController::onListMaxPositionChanged() {
    sldHistory->setVisible(listHistory->maxScrollPosition() > 0);
}

void ITHistoryTrainsController::onBtnLocalTrainsTriggered() {
    openTrainManagement(TrainManagementViewState::LOCAL_TRAINS);
}

void ITHistoryTrainsController::onBtnInternationalTrainsTriggered() {
    openTrainManagement(TrainManagementViewState::INTERNATIONAL_TRAINS);
}

void ITHistoryTrainsController::onBtnDepotTrainsTriggered() {
    openTrainManagement(TrainManagementViewState::DEPOT_TRAINS);
}

// The screens are closed before the event goes out, so that a screen opened in answer to it is not
// closed along with the rest.
void ITHistoryTrainsController::openTrainManagement(const char* viewState) {
    guiService->closeScreens();
    dispatch(make<TrainManagementEvent>(TrainManagementEvent::OPEN, viewState));
}

void ITHistoryTrainsController::onBtnCloseTriggered() {
    // A phone shows one screen at a time, so going back to the train list would show it without its own state.
    if (Config::IS_MOBILE) {
        guiService->closeScreens();
        return;
    }
    // Without a responder there is nothing to close through, and the press does nothing.
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

} // namespace duzeva::game
