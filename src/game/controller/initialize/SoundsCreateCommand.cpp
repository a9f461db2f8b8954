/*
 * Hands the sound service the content, settings, time and station objects that it works with, then
 * completes within the same call, so there is no request to wait for or to cancel.
 */
#include "game/controller/initialize/SoundsCreateCommand.h"

#include "game/core/ICoreModel.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/sound/ISoundService.h"
#include "game/model/station/IStationModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void SoundsCreateCommand::describe(ClassBuilder<SoundsCreateCommand>& c) {
    c.base<StartupStep>()
        .inject(&SoundsCreateCommand::_soundService)
        .inject(&SoundsCreateCommand::_contentResourceService)
        .inject(&SoundsCreateCommand::_gameSettingsService)
        .inject(&SoundsCreateCommand::_timeService)
        .inject(&SoundsCreateCommand::_stationModel)
        .inject(&SoundsCreateCommand::_coreModel);
}

void SoundsCreateCommand::execute() {
    _soundService->initialize(_contentResourceService, _gameSettingsService, _timeService, _stationModel);
    // The step is marked on the core model before the completion is dispatched, in the same order
    // as in LoadInitialDataCommand.
    markStep(InitSequenceContext::SOUNDS, _coreModel);
    dispatchComplete(true);
}

} // namespace duzeva::game
