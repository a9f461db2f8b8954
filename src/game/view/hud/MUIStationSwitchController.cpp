/*
 * Ties a group of toggle buttons to the player's stations in both directions. When the station
 * changes, the count and index from the model pick the nested view's state and the selected
 * button; when the player selects a button, the index is turned into a station and a change is
 * requested. _ignoreChange keeps the first direction from setting off the second. Station indexes
 * count from 1, while the button array and the toggle group count from 0. The nested view is
 * optional, and without it the button code is skipped.
 */
#include "game/view/hud/MUIStationSwitchController.h"

#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/hud/MainUIState.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleGroup.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

// The order matters: the button at position i stands for the station with index i + 1.
constexpr const char* BUTTON_IDS[MUIStationSwitchController::MAX_STATIONS] = {
    "btnFirstStation", "btnSecondStation", "btnThirdStation", "btnFourthStation", "btnFifthStation", "btnSixthStation"};

/// The state of the nested view that shows that many buttons.
const char* stateForCount(int stationsCount) {
    // Two stations are the first entry, hence the offset: 2 gives "TWO", 6 gives "SIX". Counts of
    // 1 or 7 fall outside the table and give "default".
    static constexpr const char* STATES[] = {"TWO", "THREE", "FOUR", "FIVE", "SIX"};
    if (stationsCount < 2 || stationsCount > MUIStationSwitchController::MAX_STATIONS) {
        return "default";
    }
    return STATES[stationsCount - 2];
}

} // namespace

void MUIStationSwitchController::describe(ClassBuilder<MUIStationSwitchController>& c) {
    c.base<BaseViewController>()
        .inject(&MUIStationSwitchController::stationModel)
        .component(&MUIStationSwitchController::cfcStations, "cfcStations")
        .extension(OptionalControls{{"cfcStations"}});
}

MUIStationSwitchController::MUIStationSwitchController(ui::View* hostView) : _hostView(hostView) {}

void MUIStationSwitchController::created() {
    BaseViewController::created();
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    if (cfcStations) {
        _stationGroup = make<ui::ToggleGroup>();
        for (int i = 0; i < MAX_STATIONS; ++i) {
            // Null when the view has no such button or it cannot be selected, so later loops over
            // the array test each entry.
            _buttons[i] = as<ui::ICanBeSelected>(cfcStations->componentsMap().get(BUTTON_IDS[i]));
            if (_buttons[i]) {
                _stationGroup->addToggle(_buttons[i]);
            }
        }
        _stationGroup->setIndex(0);
        // Only now, so that the first selection is not taken for a tap.
        _stationGroup->onSelectedChanged().add(bound(this, &MUIStationSwitchController::changeCurrentStationIndex));
    }
    // Outside the check for the nested view, so the station count and index are followed even
    // without buttons.
    addContextListener(StationModelEvent::STATION_CHANGED, bound(this, &MUIStationSwitchController::onStationChanged));
}

void MUIStationSwitchController::init() {
    BaseViewController::init();
    _ignoreChange = false;
    // Takes over the station that is current already, without waiting for a change. The handler
    // does not read its event, so null will do.
    onStationChanged(nullptr);
}

void MUIStationSwitchController::destroy() {
    // The buttons' signals hold the group.
    if (_stationGroup) {
        _stationGroup->dispose();
    }
    BaseViewController::destroy();
}

void MUIStationSwitchController::onStationChanged(core::DispatcherEvent* event) {
    if (!stationModel) {
        return;
    }
    const auto station = stationModel->getStation(stationModel->currentStationUid());
    if (!station) {
        return;
    }
    // At a station that is not the player's own, a count of 1 selects the "default" state and an
    // index of 1 the first button.
    if (station->stationType() != StationType::PLAYER) {
        setStationIndexes(1, 1);
        return;
    }
    setStationIndexes(static_cast<int>(stationModel->getPlayerStations().size()), stationModel->currentStationIndex());
}

void MUIStationSwitchController::setStationIndexes(int stationsCount, int currentStationIndex) {
    _stationsCount = stationsCount;
    _currentStationIndex = currentStationIndex;
    updateButtons();
}

void MUIStationSwitchController::updateButtons() {
    if (!cfcStations) {
        return;
    }
    cfcStations->setCurrentState(stateForCount(_stationsCount));
    // Setting the index can raise the group's selection signal. Without the flag,
    // changeCurrentStationIndex would take that for a tap and request a change to the station
    // already shown.
    _ignoreChange = true;
    _stationGroup->setIndex(_currentStationIndex - 1);
    _ignoreChange = false;
}

void MUIStationSwitchController::changeCurrentStationIndex(ui::ICanBeSelected* item) {
    if (_ignoreChange) {
        return;
    }
    for (int i = 0; i < MAX_STATIONS; ++i) {
        if (_buttons[i] && _buttons[i].get() == item) {
            // Back to counting from 1: a tap on the third button, at i = 2, gives station index 3.
            _currentStationIndex = i + 1;
        }
    }
    // A button that names no station asks for nothing.
    const auto station = stationModel->getPlayerStationByIndex(_currentStationIndex);
    if (!station) {
        return;
    }
    // A copy, so listeners of the signal and the event after it get the same id whatever the first
    // of them does to the stations.
    const std::string uid = station->uniqueId();
    _onChange.dispatch(uid);
    dispatch(make<StationEvent>(StationEvent::CHANGE_CURRENT_STATION, uid));
}

void MUIStationSwitchController::updateState() {
    if (!cfcStations) {
        return;
    }
    // Read from the host view at the time of the call, so this has to be called again after the
    // host's state changes.
    const bool enabled = _hostView->currentState() != MainUIState::EDIT;
    for (const auto& button : _buttons) {
        if (button) {
            button->setEnabled(enabled);
        }
    }
}

} // namespace duzeva::game
