/*
 * Runs the game's start-up as a sequence of commands, the first of which is itself a group that
 * runs side by side. registerStartup ties this to the core's events: one starts the sequence, the
 * others refresh the loading screen and take it away. The progress lives in a record in
 * StaticContext, which each start replaces and the progress command reads. Tracking marks the
 * start and the successful end of both the sequence and the group.
 */
#include "game/app/startup/GameInitCommand.h"

#include "core/context/IApplicationContext.h"
#include "core/net/AbstractError.h"
#include "game/app/startup/InitStationAndMainUICommand.h"
#include "game/app/startup/InitializeZentileUIFactoryCommand.h"
#include "game/controller/initialize/ContentLocalizationSetupCommand.h"
#include "game/controller/initialize/ContentResourcesCreateCommand.h"
#include "game/controller/initialize/GameSettingsDefinitiosCommand.h"
#include "game/controller/initialize/InitStationControllerCommand.h"
#include "game/controller/initialize/InitializeDataModelsCommand.h"
#include "game/controller/initialize/InitializeDefinitionsCommand.h"
#include "game/controller/initialize/InitializeStaticDataCommand.h"
#include "game/controller/initialize/InitializeTrainsModelsCommand.h"
#include "game/controller/initialize/LoadBalloonAndChestGraphicsCommand.h"
#include "game/controller/initialize/LoadInitialDataCommand.h"
#include "game/controller/initialize/SoundsCreateCommand.h"
#include "game/controller/purchases/PurchaseCommands.h"
#include "game/core/CoreEvents.h"
#include "game/core/ICoreModel.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/ConnectionCreateCommand.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/view/root/ApplicationRoot.h"
#include "host/FrameLoop.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

namespace {

constexpr const char* PARALLEL_STEP_NAME = "GameParallelInit";
constexpr const char* START_FAILED = "The game could not start: one of its start-up steps failed.";

} // namespace

void GameInitCommand::describe(ClassBuilder<GameInitCommand>& c) {
    c.base<SequenceMacro>().inject(&GameInitCommand::_coreModel).inject(&GameInitCommand::_trackingService);
}

void GameInitCommand::execute() {
    // This command does not end the loading mode itself. The last step does so when there is no
    // station to show; otherwise it lasts until the station's scenery has loaded.
    host::setLoading(true);
    _trackingService->trackPreloaderStart();
    // A new record first, so that the loading screen shows none of the last game's marks.
    StaticContext::initSequenceContext = make<InitSequenceContext>();
    // Zero of one stands for no progress; later updates give the record's count out of
    // STEPS_COUNT.
    ApplicationRoot::instance()->showProgress(0, 1);
    SequenceMacro::execute();
}

// The order is the order of running, so a new step belongs after those whose results it reads.
// InitStationAndMainUICommand stays last, as it hides the loading screen and starts the game.
void GameInitCommand::prepare() {
    add<GameParallelInitCommand>();
    add<GameSettingsDefinitiosCommand>();
    add<InitializeDataModelsCommand>();
    add<InitializeTrainsModelsCommand>();
    add<SoundsCreateCommand>();
    add<InitializePurchaseServiceCommand>();
    add<InitStationControllerCommand>();
    add<LoadBalloonAndChestGraphicsCommand>();
    add<InitStationAndMainUICommand>();
}

// A failure is reported only while the context is alive. A game that was let go of during its
// start-up ends without an error window.
void GameInitCommand::dispatchComplete(bool success) {
    if (success) {
        _trackingService->trackPreloaderDone();
    } else if (context && !context->isDestroyed()) {
        // Ignored when the step that failed has reported its own error already.
        _coreModel->reportError(ErrorType::FATAL, core::AbstractError::m(START_FAILED));
    }
    // Comes last, as the command may be let go of as it completes.
    SequenceMacro::dispatchComplete(success);
}

void GameParallelInitCommand::describe(ClassBuilder<GameParallelInitCommand>& c) {
    c.base<ParallelMacro>().inject(&GameParallelInitCommand::_trackingService);
}

void GameParallelInitCommand::execute() {
    _trackingService->trackPreloaderStep(PARALLEL_STEP_NAME, false);
    ParallelMacro::execute();
}

// These steps run together, so none of them may count on another having finished. A step that
// needs their results belongs in the sequence, after this group.
void GameParallelInitCommand::prepare() {
    add<ConnectionCreateCommand>();
    add<LoadInitialDataCommand>();
    add<InitializeDefinitionsCommand>();
    add<InitializeStaticDataCommand>();
    add<ContentLocalizationSetupCommand>();
    add<ContentResourcesCreateCommand>();
    add<InitializeZentileUIFactoryCommand>();
}

// The end mark is tracked on success alone, so a failed group leaves a start mark without its end.
void GameParallelInitCommand::dispatchComplete(bool success) {
    if (success) {
        _trackingService->trackPreloaderStep(PARALLEL_STEP_NAME, true);
    }
    ParallelMacro::dispatchComplete(success);
}

// Without a record the count is zero. With one that counts 3 completed steps, the screen is given
// 3 out of STEPS_COUNT.
void GameUpdateLoadingProgressCommand::execute() {
    const auto& record = StaticContext::initSequenceContext;
    ApplicationRoot::instance()->showProgress(record ? record->getCompleteCount() : 0,
                                              InitSequenceContext::STEPS_COUNT);
}

void GameHideCoreStatusCommand::execute() {
    ApplicationRoot::instance()->showGame();
}

// Must run before the core dispatches CORE_INITIALIZED, or that event finds no start-up to run.
void registerStartup(core::IApplicationContext& context) {
    context.mapCommand<CoreModelEvent, GameInitCommand>(CoreModelEvent::CORE_INITIALIZED);
    context.mapCommand<CoreModelEvent, GameUpdateLoadingProgressCommand>(CoreModelEvent::UPDATE_LOADING_PROGRESS);
    context.mapCommand<CoreModelEvent, GameHideCoreStatusCommand>(CoreModelEvent::HIDE_CORE_STATUS);
}

} // namespace duzeva::game
