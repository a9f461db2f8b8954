/*
 * Initializes the injected station controller and reports success in the same call, so the step
 * waits for nothing that the controller may start.
 */
#include "game/controller/initialize/InitStationControllerCommand.h"

#include "game/model/station/IStationController.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void InitStationControllerCommand::describe(ClassBuilder<InitStationControllerCommand>& c) {
    c.base<AsyncCommand>().inject(&InitStationControllerCommand::_stationController);
}

void InitStationControllerCommand::execute() {
    _stationController->initialize();
    dispatchComplete(true);
}

} // namespace duzeva::game
