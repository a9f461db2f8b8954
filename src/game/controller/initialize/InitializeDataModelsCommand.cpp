/*
 * Fills the game's models from one block of start-up data, inside a single task. execute copies
 * StaticContext::initialData into the task and runs it; initializeModels then cuts the data into
 * sections and gives them to the models in a fixed order, with initializeLeaderboards near the
 * end. When the task ends, onAsyncParseDataDone clears the shared data and completes the step, or
 * throws if the task failed. The data must therefore be in StaticContext before execute runs.
 */
#include "game/controller/initialize/InitializeDataModelsCommand.h"

#include "core/async/TasksContext.h"
#include "core/context/IApplicationContext.h"
#include "core/net/AbstractError.h"
#include "core/util/ReflectUtil.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/model/achievements/IAchievementsModel.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/destinations/IDestinationManager.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/leaderboard/ILeaderBoardModel.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/minigame/IMiniGameModel.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/player/ABTest.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/purchases/ISubscriptionsModel.h"
#include "game/model/rewards/TimedRewardModel.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/shop/ISpecialOfferModel.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/station/IChestsModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/todo/TodoModel.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/model/train/IPromoTrainsService.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainDispatcherService.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardsModel.h"
#include "game/services/messages/WhatsNewService.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
namespace {

// Sent at the start with false and at the end with true, so both reports carry the same name.
constexpr const char* STEP_NAME = "InitDataModels";
constexpr int NO_PAUSE = -1;

} // namespace

// Each field used below must be listed here, since nothing else in this class sets it; a new model
// needs both a field and an inject line.
void InitializeDataModelsCommand::describe(ClassBuilder<InitializeDataModelsCommand>& c) {
    c.base<AsyncCommand>()
        .inject(&InitializeDataModelsCommand::_playerModel)
        .inject(&InitializeDataModelsCommand::_gameSettingsService)
        .inject(&InitializeDataModelsCommand::_destinationManager)
        .inject(&InitializeDataModelsCommand::_materialsModel)
        .inject(&InitializeDataModelsCommand::_trainsModel)
        .inject(&InitializeDataModelsCommand::_promoTrainsService)
        .inject(&InitializeDataModelsCommand::_stationModel)
        .inject(&InitializeDataModelsCommand::_trainDispatcherService)
        .inject(&InitializeDataModelsCommand::_storageModel)
        .inject(&InitializeDataModelsCommand::_friendModel)
        .inject(&InitializeDataModelsCommand::_extensionsModel)
        .inject(&InitializeDataModelsCommand::_chestsModel)
        .inject(&InitializeDataModelsCommand::_museumModel)
        .inject(&InitializeDataModelsCommand::_abTest)
        .inject(&InitializeDataModelsCommand::_subscriptionsModel)
        .inject(&InitializeDataModelsCommand::_videoRewardService)
        .inject(&InitializeDataModelsCommand::_leaderBoardModel)
        .inject(&InitializeDataModelsCommand::_whatsNewService)
        .inject(&InitializeDataModelsCommand::_giftsModel)
        .inject(&InitializeDataModelsCommand::_contractorsModel)
        .inject(&InitializeDataModelsCommand::_achievementsModel)
        .inject(&InitializeDataModelsCommand::_timedRewardModel)
        .inject(&InitializeDataModelsCommand::_specialTrainRideModel)
        .inject(&InitializeDataModelsCommand::_todoModel)
        .inject(&InitializeDataModelsCommand::_miniGameModel)
        .inject(&InitializeDataModelsCommand::_specialOfferModel)
        .inject(&InitializeDataModelsCommand::_trackingService);
}

void InitializeDataModelsCommand::execute() {
    _trackingService->trackPreloaderStep(STEP_NAME, false);
    const auto tasks = make<core::async::TasksContext>(context, NO_PAUSE);
    // The lambda holds its own Value, taken now, so the task does not read StaticContext again
    // when it runs.
    tasks->addFunction(bound(this, [this, data = StaticContext::initialData] { initializeModels(data); }));
    tasks->onDone.addOnce(bound(this, &InitializeDataModelsCommand::onAsyncParseDataDone));
    tasks->execute();
}

void InitializeDataModelsCommand::initializeModels(const Value& data) {
    // The two helpers differ in one argument: optional passes false, which lets a missing section
    // come back as null, as initializeLeaderboards relies on. A model that is given an optional
    // section must therefore accept null.
    const auto mandatory = [&](const char* section) { return core::ReflectUtil::getObjectField(data, section); };
    const auto optional = [&](const char* section) { return core::ReflectUtil::getObjectField(data, section, false); };

    // The order matters: each model may read those before it.
    _playerModel->initialize(data);
    _gameSettingsService->init(data);
    _destinationManager->initialize(mandatory("destination_countdowns"));
    _materialsModel->initialize(mandatory(ModuleName::MATERIAL));
    _materialsModel->initializeIncome(mandatory(ModuleName::PEOPLE_INCOME));
    // Takes the whole data and not one section. The promo trains are asked for at this moment, and
    // this method does not set up their service, so it must be able to answer already.
    _trainsModel->initialize(data, _promoTrainsService->getTrainsByPriority());
    _stationModel->initialize(mandatory(ModuleName::STATION), _trainDispatcherService);
    _stationModel->initializeStationSummary(mandatory(ObjectType::STATION_SUMMARY));
    _storageModel->initialize(mandatory(ModuleName::STORAGE));
    _giftsModel->initialize(mandatory(ModuleName::GIFT));
    _friendModel->initialize(mandatory(ObjectType::FRIENDS));
    // Without this field the special offer model is not initialized at all, unlike the models with
    // optional sections, which are called either way.
    if (core::ReflectUtil::hasField(data, ObjectType::SPECIAL_OFFER)) {
        _specialOfferModel->initialize(mandatory(ObjectType::SPECIAL_OFFER));
    }
    _extensionsModel->initialize(data);
    _contractorsModel->initialize(mandatory(ModuleName::CONTRACTOR));
    // The player's level is read here, so _playerModel must have been initialized by now.
    _achievementsModel->initialize(mandatory(ModuleName::ACHIEVEMENT), _playerModel->getLevel());
    _achievementsModel->initializeOverview(optional("new_achievement_overview"));
    _timedRewardModel->initWith(optional(ModuleName::TIMED_REWARD));
    _specialTrainRideModel->initialize(optional(ModuleName::SPECIAL_TRAIN_RIDE));
    _chestsModel->init(optional(ModuleName::CHEST));
    _todoModel->initialize(optional(ModuleName::TODO_LIST));
    _museumModel->initialize(optional(ObjectType::MUSEUM));
    _abTest->initialize(optional(ObjectType::AB_TEST));
    _subscriptionsModel->initialize(mandatory(ModuleName::SUBSCRIPTION));
    // The new model reads its section first and only then goes to the service.
    const auto videoRewards = make<VideoRewardsModel>();
    videoRewards->initialize(optional(ModuleName::VIDEO_REWARD));
    _videoRewardService->initialize(videoRewards);
    _miniGameModel->initialize();
    initializeLeaderboards(data);
    _whatsNewService->init(optional(ModuleName::WHATS_NEW));
}

// Asks for both sections with false and tests for null itself, so that the error names the missing
// one. For example, with the structure there and the seasonal section missing, the second throw is
// reached and _leaderBoardModel stays untouched.
void InitializeDataModelsCommand::initializeLeaderboards(const Value& data) {
    const Value structure = core::ReflectUtil::getObjectField(data, ModuleName::LEADERBOARD, false);
    if (structure.isNull()) {
        throw core::ThrownError(core::AbstractError::m("No leaderboards structure data!"));
    }
    const Value seasonal = core::ReflectUtil::getObjectField(data, ModuleName::SEASONAL_LEADERBOARD, false);
    if (seasonal.isNull()) {
        throw core::ThrownError(core::AbstractError::m("No seasonal leaderboards config data!"));
    }
    _leaderBoardModel->initialize(structure, seasonal);
}

// A failed task becomes a thrown error with the task's message, or with an empty text if there is
// none. The data is then not cleared, and the step is neither tracked as ended nor completed here.
void InitializeDataModelsCommand::onAsyncParseDataDone(bool success, std::optional<std::string> message) {
    if (!success) {
        throw core::ThrownError(core::AbstractError::m(message.value_or("")));
    }
    // Drops the shared reference once the models have read it; a later step that reads
    // StaticContext::initialData finds null.
    StaticContext::initialData = nullptr;
    _trackingService->trackPreloaderStep(STEP_NAME, true);
    dispatchComplete(true);
}

} // namespace duzeva::game
