/*
 * Connects models that are already filled: bonuses, feature unlocks, grid colours, gift limits and
 * rails are set up in one synchronous pass. execute wraps inits between two tracking reports,
 * marks the sequence and tells the player model before it completes. Some results go into static
 * members, which outlive the command.
 */
#include "game/controller/initialize/InitializeTrainsModelsCommand.h"

#include "core/context/IApplicationContext.h"
#include "game/controller/extensions/ExtensionCommands.h"
#include "game/controller/train/CreateRailsModelsCommand.h"
#include "game/core/ICoreModel.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticContext.h"
#include "game/model/assembly/CYConditions.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/player/GameComponents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/station/GridColors.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IGameHintsService.h"
#include "game/model/station/IStationModel.h"
#include "game/model/tracking/ITrackingService.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

constexpr const char* STEP_NAME = "InitTrainsModels";

} // namespace

void InitializeTrainsModelsCommand::describe(ClassBuilder<InitializeTrainsModelsCommand>& c) {
    c.base<AsyncCommand>()
        .inject(&InitializeTrainsModelsCommand::_coreModel)
        .inject(&InitializeTrainsModelsCommand::_playerModel)
        .inject(&InitializeTrainsModelsCommand::_stationModel)
        .inject(&InitializeTrainsModelsCommand::_playerBonuses)
        .inject(&InitializeTrainsModelsCommand::_trackingService)
        .inject(&InitializeTrainsModelsCommand::_giftsModel)
        .inject(&InitializeTrainsModelsCommand::_extensionsModel)
        .inject(&InitializeTrainsModelsCommand::_guiService)
        .inject(&InitializeTrainsModelsCommand::_gameHintsService);
}

void InitializeTrainsModelsCommand::execute() {
    _trackingService->trackPreloaderStep(STEP_NAME, false);
    inits();
    // The mark is set before the progress update, so that an update which reads the sequence
    // counts this step.
    StaticContext::initSequenceContext->setComplete(InitSequenceContext::INIT_MODELS);
    _coreModel->updateLoadingProgress();
    // Told only after inits has returned, so the player model can count on the rail commands and
    // gift limits having been handled.
    _playerModel->modelsInitialized();
    _trackingService->trackPreloaderStep(STEP_NAME, true);
    dispatchComplete(true);
}

void InitializeTrainsModelsCommand::inits() {
    _playerBonuses->init();
    initFeatureUnlocks();
    // The settings come from StaticContext and not by injection, so they must have been read
    // before this step.
    const auto settings = StaticContext::getGameSettingsDefinitions();
    GridColors::init(settings->getSettingString(GameSettingId::STATION_GRID_COLOR));
    _stationModel->setInitialized();
    // Static members, which keep these values after the command has ended.
    CYConditions::extensionsModel = _extensionsModel;
    CYConditions::guiService = _guiService;
    _giftsModel->setGiftBoxCapacity(settings->getSettingInt(GameSettingId::DEFAULT_GIFT_BOX_CAPACITY));
    _giftsModel->setSendGiftsLimit(settings->getSettingInt(GameSettingId::DEFAULT_GIFTS_PER_DAY));
    context->executeCommandPayload<CreateRailsModelsCommand>();
    // The refit changes rails, so it waits for the rails of every station.
    context->executeCommandPayload<InitializeHyperllopRefitCommand>();
    // The one service tested for null: without it the hints are skipped and the step still
    // succeeds.
    if (_gameHintsService) {
        _gameHintsService->init();
    }
}

void InitializeTrainsModelsCommand::initFeatureUnlocks() {
    GameComponents::instance = make<GameComponents>();
    // Mapped, so that it ends with the context.
    context->mapService<GameComponents>(GameComponents::instance);
    // The object is injected before the static init runs, so init can use its injected fields; the
    // instance has to be set by then as well.
    context->injectInto(GameComponents::instance);
    GameComponents::init();
}

} // namespace duzeva::game
