/*
 * Tells the station controller that the station has changed whenever the model's change event is
 * dispatched.
 */
#include "game/controller/station/CreateStationViewCommand.h"

#include "core/context/IApplicationContext.h"
#include "game/model/station/IStationController.h"
#include "game/model/station/StationEvents.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void CreateStationViewCommand::describe(ClassBuilder<CreateStationViewCommand>& c) {
    c.inject(&CreateStationViewCommand::_event).inject(&CreateStationViewCommand::_stationController);
}

void CreateStationViewCommand::execute() {
    // The event's contents are not read here and no station is passed on; the event serves only as
    // the signal.
    _stationController->stationChange();
}

void registerStationView(core::IApplicationContext& context) {
    context.mapCommand<StationModelEvent, CreateStationViewCommand>(StationModelEvent::STATION_CHANGED);
}

} // namespace duzeva::game
