/*
 * Fills a list control with rows and carries out the actions that those rows report. Rows get this
 * controller as their context in created() and call back with an action name and a train id;
 * onTrainMenuControllerAction() looks the train up and dispatches an event or calls a service.
 * Actions that end in refresh() ask the owning screen to rebuild, which comes back here as a new
 * setListData(). That refill and the scroll callback share _validViewState and _listPositions, and
 * the order of steps in setListData() keeps one from spoiling the other.
 */
#include "game/view/trains/management/TrainsListController.h"

#include "core/log/ILogger.h"
#include "core/log/Logger.h"
#include "game/core/LoggerKeys.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/assembly/AssemblyEvents.h"
#include "game/model/destinations/DestinationEvents.h"
#include "game/model/destinations/IDestinationManager.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/specialride/SpecialTrainRideEvents.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/view/trains/TrainSlotDTO.h"
#include "game/view/trains/management/TrainViewRendererController.h"
#include "runtime/ClassBuilder.h"
#include "ui/control/scroller/ScrollerDragging.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

void TrainsListController::describe(ClassBuilder<TrainsListController>& c) {
    c.base<BaseViewController>()
        .inject(&TrainsListController::_extensionModel)
        .inject(&TrainsListController::_materialsModel)
        .inject(&TrainsListController::_guiService)
        .inject(&TrainsListController::_trainsModel)
        .inject(&TrainsListController::_stationModel)
        .inject(&TrainsListController::_destinationManager)
        .component(&TrainsListController::listTrains, "listTrains");
}

// The delegate is held through a weak reference, so each use has to fetch it and cope with the
// owner being gone.
TrainsListController::TrainsListController(const ui::ComponentsMap& componentsMap,
                                           ITrainsListDelegate* trainsListDelegate)
    : _trainsListDelegate(trainsListDelegate),
      _logger(core::Logger::getLogger(classOf<TrainsListController>(), LoggerKeys::VIEWS_LOG)) {
    ui::ViewFactory::mapComponents(this, componentsMap);
}

void TrainsListController::created() {
    BaseViewController::created();
    // The pointer is first converted to the delegate interface, the side of this class that rows
    // talk to, and then handed over as a plain Object.
    listTrains->setRendererContext(Value(static_cast<const Object*>(static_cast<ITrainViewRendererDelegate*>(this))));
    listTrains->setControlClass(&classOf<TrainViewRendererController>());
    listTrains->onScrollPositionChanged().add(bound(this, &TrainsListController::onListScrollPositionChanged));
}

void TrainsListController::init() {
    BaseViewController::init();
    addContextListener(SpecialTrainRideUpdateEvent::UPDATE, bound(this, &TrainsListController::onSpecialTrainRide));
}

// The event's content is dropped; the owner only learns that something about the ride changed.
void TrainsListController::onSpecialTrainRide(core::DispatcherEvent* /*event*/) {
    onSpecialTrainRideUpdate.dispatch();
}

void TrainsListController::onListScrollPositionChanged() {
    if (!_validViewState.empty()) {
        _listPositions[_validViewState] = listTrains->scrollPosition();
    }
}

// Stored positions survive a refill that is too short for them. With 400 stored for a tab and new
// items that allow only 250, the list shows 250 while 400 stays stored, until a scroll after the
// refill overwrites it. A tab seen for the first time starts at 0.
void TrainsListController::setListData(const std::vector<Value>& listData) {
    // Must come before any scroll call below, because each of them may trigger
    // onListScrollPositionChanged(), which would record the position under the previous tab.
    _validViewState.clear();
    listTrains->dragControl()->scrollTo(listTrains->scrollPosition(), 0);
    const auto delegate = _trainsListDelegate.get();
    // If the owner is gone the name stays empty, and positions are then not recorded after the
    // refill either.
    const std::string viewState = delegate ? delegate->getViewState() : std::string();
    const auto stored = _listPositions.find(viewState);
    const int position = stored == _listPositions.end() ? 0 : stored->second;
    listTrains->setScrollPosition(position);
    listTrains->setDataProvider(ui::ListProvider::createFrom(listData));
    // The maximum is read only after the new items are in, since it depends on them. The position
    // is set again so that it lies within the new content.
    listTrains->setScrollPosition(std::min(position, listTrains->maxScrollPosition()));
    // Recording resumes only here, under the tab whose items are now shown.
    _validViewState = viewState;
}

// A train without an entry counts as closed. The lookup uses find(), so asking about a train adds
// nothing to the map.
bool TrainsListController::isTrainMenuOpen(const std::string& uuid) const {
    const auto found = _trainMenuState.find(uuid);
    return found != _trainMenuState.end() && found->second;
}

void TrainsListController::openTrainMenu(const std::string& uuid, bool open) {
    // Closing stores false rather than removing the entry; both read as closed in
    // isTrainMenuOpen().
    _trainMenuState[uuid] = open;
}

Ref<IMaterialsModel> TrainsListController::getMaterialsModel() const {
    return _materialsModel;
}

Ref<IExtensionsModel> TrainsListController::getExtensionsModel() const {
    return _extensionModel;
}

Ref<IDestinationManager> TrainsListController::getDestinationManager() const {
    return _destinationManager;
}

void TrainsListController::onTrainDetailTriggered(TrainSlotDTO* currentDTO) {
    _guiService->showViewScreen(ScreenName::TRAIN_DETAIL, Ref<TrainSlotDTO>(currentDTO));
}

void TrainsListController::refresh() {
    // Does nothing once the owning screen is gone.
    if (const auto delegate = _trainsListDelegate.get()) {
        delegate->updateView();
    }
}

// An action that matches no branch has no effect. Where a branch calls refresh(), it does so after
// the dispatch, so the rebuild picks up what listeners have changed by then.
void TrainsListController::onTrainMenuControllerAction(const std::string& action, const std::string& trainUId) {
    // Handled before the lookup because it concerns no existing train. The event carries no id
    // here, while EDIT_TRAIN_TRIGGER sends the same event with one.
    if (action == TrainRowAction::ADDED_TRAIN_TRIGGER) {
        dispatch(make<ConstructionYardEvent>(ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD));
        refresh();
        return;
    }
    // A row only reports trains that it shows; one that has gone meanwhile has nothing left to act on.
    const auto train = _trainsModel->getTrain(trainUId);
    if (!train) {
        return;
    }
    const std::string& type = train->trainType();
    const std::string& state = train->state();
    // Captures the id by reference, so it must only be called while this method runs and must not
    // be stored.
    const auto openInternational = [this, &trainUId] {
        dispatch(
            make<InternationalTrainsEvent>(InternationalTrainsEvent::OPEN_TRAIN_IN_INTERNATIONAL_TRAINS, trainUId));
    };

    if (action == TrainRowAction::SENT_TRAIN_TRIGGER) {
        // Only local trains are offered a destination; every other type is sent from the
        // international screen.
        if (type == TrainType::LOCAL) {
            dispatch(make<DestinationEvent>(DestinationEvent::REQUESTED_OPEN, "", train->uid()));
        } else {
            openInternational();
        }
    } else if (action == TrainRowAction::SENT_TRAIN_TO_INTERNATIONAL_TRIGGER) {
        // A train that is already international needs no transfer, so only its screen opens. Any
        // other type is moved first and the list is rebuilt.
        if (type == TrainType::IT) {
            openInternational();
        } else {
            dispatch(make<SendTrainEvent>(SendTrainEvent::SEND_TO_IT, trainUId));
            refresh();
        }
    } else if (action == TrainRowAction::SENT_TRAIN_TO_STATION_TRIGGER) {
        dispatch(make<SendTrainEvent>(SendTrainEvent::SEND_TO_STATION, trainUId));
        refresh();
    } else if (action == TrainRowAction::SENT_TRAIN_TO_DEPOT_TRIGGER) {
        dispatch(make<SendTrainEvent>(SendTrainEvent::SEND_TO_DEPOT, trainUId));
        refresh();
    } else if (action == TrainRowAction::EDIT_TRAIN_TRIGGER) {
        dispatch(make<ConstructionYardEvent>(ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD, trainUId));
    } else if (action == TrainRowAction::DISASSEMBLE_TRAIN_TRIGGER) {
        dispatch(make<TrainEvent>(TrainEvent::DISASSEMBLE_TRAIN, trainUId));
        refresh();
    } else if (action == TrainRowAction::CANCEL_TRAIN_TRIGGER) {
        // Cancelling, riding along and speeding up only dispatch their event; none of them
        // rebuilds the list from here.
        dispatch(make<TrainEvent>(TrainEvent::CANCEL_TRAIN, trainUId));
    } else if (action == TrainRowAction::TRAIN_RIDE_TRIGGER) {
        dispatch(make<TrainEvent>(TrainEvent::TRAIN_RIDE, trainUId));
    } else if (action == TrainRowAction::SPEED_UP_TRAIN) {
        dispatch(make<TrainEvent>(TrainEvent::SPEED_UP_TRAIN, trainUId));
    } else if (action == TrainRowAction::RESEND_TRAIN) {
        dispatch(make<TrainEvent>(TrainEvent::RESEND_TRAIN, trainUId));
        refresh();
    } else if (action == TrainRowAction::COLLECT_AT_STATION_TRIGGER) {
        // The row may have been drawn before the train moved on, so the current state is checked
        // and an outdated press is ignored. The same holds for the three branches below.
        if (state == TrainState::LOCAL_AT_STATION) {
            dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, train->uid(), false, true));
            refresh();
        }
    } else if (action == TrainRowAction::COLLECT_BONUS_AT_DESTINATION_TRIGGER) {
        // Differs from collecting at the station in the last flag, false instead of true, and in
        // leaving the list as it is.
        if (state == TrainState::LOCAL_IN_DESTINATION) {
            dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, train->uid(), false, false));
        }
    } else if (action == TrainRowAction::SHOW_TRAIN_AT_STATION_TRIGGER) {
        if (state == TrainState::LOCAL_AT_STATION) {
            // This check only logs; the switch to the station follows in either case.
            if (train->stationId().find("destination") != std::string::npos) {
                _logger->error("See Train fatal: {0}", {train->fullInfo()});
            }
            // The screens are closed so that the station selected next is not left covered by
            // them.
            _guiService->closeScreens();
            _stationModel->changeCurrentStation(train->stationId());
        }
    } else if (action == TrainRowAction::SHOW_TRAIN_AT_DESTINATION_TRIGGER) {
        // The definition can be missing and its id is needed below. Checking it up front means the
        // screens stay open when there is nowhere to go.
        if (state == TrainState::LOCAL_IN_DESTINATION && train->destinationDef()) {
            _guiService->closeScreens();
            dispatch(make<DestinationEvent>(DestinationEvent::VISIT_DESTINATION, train->destinationDef()->id()));
        }
    }
}

} // namespace duzeva::game
