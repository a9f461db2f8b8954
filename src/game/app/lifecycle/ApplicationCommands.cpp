/*
 * Ties the application's life cycle to the game's connection, sounds and videos.
 * `registerApplication` maps the events to commands, and the context's injection fills the
 * commands' fields. The focus command runs on both leaving and returning, and reads the stage to
 * learn which of the two happened. The exit command saves what would otherwise be lost on closing.
 * Both work on the same connection and sound service, so the exit command may find the connection
 * switched off by an earlier loss of focus.
 */
#include "game/app/lifecycle/ApplicationCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/time/AppTimer.h"
#include "game/controller/initialize/LoadBalloonAndChestGraphicsCommand.h"
#include "game/core/Config.h"
#include "game/core/CoreEvents.h"
#include "game/core/CoreInitCommand.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/IApplicationStage.h"
#include "game/core/LoggerKeys.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessages.h"
#include "game/model/content/ContentResourceServiceEvent.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IANEAndroidFullScreen.h"
#include "game/model/native/IVideoRewardsInterface.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/sound/ISoundService.h"
#include "game/view/station/StationView.h"
#include "runtime/ClassBuilder.h"
#include "zentile2d/Zentile2D.h"

#include <cmath>

namespace duzeva::game {

namespace {

constexpr std::int64_t SECONDS_PER_MINUTE = 60;
constexpr double MS_PER_SECOND = 1000;

Ref<core::ILogger> focusLogger() {
    return core::Logger::getLogger(classOf<ApplicationFocusCommand>(), LoggerKeys::APPLICATION_FOCUS_LOG);
}

} // namespace

void ApplicationFocusCommand::describe(ClassBuilder<ApplicationFocusCommand>& c) {
    c.path("duzeva.game.controller.ApplicationFocusCommand")
        .inject(&ApplicationFocusCommand::_applicationStage)
        .inject(&ApplicationFocusCommand::_connection)
        .inject(&ApplicationFocusCommand::_soundService)
        .inject(&ApplicationFocusCommand::_playerModel)
        .inject(&ApplicationFocusCommand::_context)
        .inject(&ApplicationFocusCommand::_videoRewardsInterface);
}

// One method serves both directions. On return it first decides about a restart, then starts the
// time measurement and pings; after that, the part for both directions passes the active state on
// to the services.
void ApplicationFocusCommand::execute() {
    if (_applicationStage->isActive()) {
        // This check comes first because a restart makes the rest pointless: on `true` the
        // connection, sounds and videos are not switched on again.
        if (restartAfterActivated()) {
            return;
        }
        _frameStarted = core::AppTimer::getTimer();
        // The listener stays for a single update, since `onEnterFrame` removes itself. It marks
        // the first frame after the return.
        zentile::Zentile2D::getInstance()->onUpdate.add(bound(this, &ApplicationFocusCommand::onEnterFrame));
        ANEStaticContext::androidFullScreen()->fullScreenTurnOn();
        // The ping waits for initialized models, so a focus change during loading sends none.
        if (_playerModel->isModelsInitialized()) {
            _connection->sendRequestMessage(make<PingMessage>());
        }
    }
    const bool isActive = _applicationStage->isActive();
    // The video interface may be absent, unlike the other injected fields, which are used without
    // a check.
    if (_videoRewardsInterface) {
        _videoRewardsInterface->setActive(isActive);
    }
    // In the browser, losing the focus leaves the connection and the sounds as they are.
    if (!Config::IS_BROWSER()) {
        _connection->setEnabled(isActive);
        _soundService->setSoundsEnabled(isActive);
    }
}

bool ApplicationFocusCommand::restartAfterActivated() {
    if (Config::IS_BROWSER()) {
        return false;
    }
    const auto common = ConfigurationService::instance().commonData();
    if (!common) {
        return false;
    }
    // The limit is in minutes, and zero or a negative number turns the restart off. Missing
    // configuration data has the same effect.
    const std::int64_t limitMinutes = common->restartAppAfterReactivatedMin;
    if (limitMinutes <= 0) {
        return false;
    }
    const auto awayMs =
        static_cast<double>(_applicationStage->lastActivateFrameTime() - _applicationStage->lastDeactivateFrameTime());
    // Part seconds are dropped and the limit itself still counts as short enough. With a limit of
    // 30 minutes, or 1800 seconds, an absence of 1800999 ms gives 1800 and no restart, while
    // 1801000 ms gives 1801 and restarts.
    const auto secondsAway = static_cast<std::int32_t>(std::floor(awayMs / MS_PER_SECOND));
    if (secondsAway <= limitMinutes * SECONDS_PER_MINUTE) {
        return false;
    }
    _context->dispatch(make<ExternalAppServiceEvent>(ExternalAppServiceEvent::RESTART_APPLICATION));
    return true;
}

// Logs two durations, one from the activation and one from the start of the command. With
// activation at 5000, the command at 5040 and this frame at 5100, it reports 100/60 ms.
void ApplicationFocusCommand::onEnterFrame(double frameTime) {
    zentile::Zentile2D::getInstance()->onUpdate.remove(bound(this, &ApplicationFocusCommand::onEnterFrame));
    const std::int64_t now = core::AppTimer::getTimer();
    const std::int64_t activated = _applicationStage->lastActivateFrameTime();
    focusLogger()->info("Application focus started at {0}/{1}, finished at {2} and took {3}/{4} ms.",
                        {activated, _frameStarted, now, now - activated, now - _frameStarted});
}

void ApplicationExitCommand::describe(ClassBuilder<ApplicationExitCommand>& c) {
    c.path("duzeva.game.controller.ApplicationExitCommand")
        .inject(&ApplicationExitCommand::_soundService)
        .inject(&ApplicationExitCommand::_connection);
}

void ApplicationExitCommand::execute() {
    _soundService->setSoundsEnabled(false);
    // There may be no station view, for example when the application closes before one exists;
    // then there is no camera to save.
    if (const auto station = StationView::getInstance()) {
        station->saveCameraData();
    }
    // The connection is off while the application is in the background, which is where many closes come from.
    if (_connection->getHasConnection()) {
        // Enabling must precede the sending, because `ApplicationFocusCommand` may have disabled
        // the connection. Without a connection the block is skipped.
        _connection->setEnabled(true);
        _connection->forceSendAllTasks();
    }
}

void registerApplication(core::IApplicationContext& context) {
    context.mapCommand<ApplicationEvent, CoreInitCommand>(ApplicationEvent::START);
    context.mapCommand<ApplicationEvent, ApplicationExitCommand>(ApplicationEvent::EXIT);
    // The one event covers activation and deactivation, which is why the command asks the stage
    // for the direction.
    context.mapCommand<ApplicationStageEvent, ApplicationFocusCommand>(ApplicationStageEvent::ACTIVATE_CHANGE);
    context.mapCommand<ContentResourceServiceEvent, LoadBalloonAndChestGraphicsCommand>(
        ContentResourceServiceEvent::BALLOONS_CHESTS_RELOAD);
}

} // namespace duzeva::game
