/*
 * Declares a command that works through injected references and keeps no data of its own: the
 * initial data passes through its private methods as an argument. Forward declarations are enough
 * for the fields, and the headers of the models are included where they are called.
 */
#pragma once

#include "core/context/AsyncCommand.h"
#include "runtime/Value.h"

#include <optional>
#include <string>

namespace duzeva::game {

class ABTest;
class FriendModel;
class GiftsModel;
class IAchievementsModel;
class IContractorsModel;
class IMiniGameModel;
class ISpecialTrainRideModel;
class TimedRewardModel;
class TodoModel;
class GameSettingsService;
class IChestsModel;
class IDestinationManager;
class IExtensionsModel;
class ILeaderBoardModel;
class IMaterialsModel;
class IPlayerModel;
class IPromoTrainsService;
class ISpecialOfferModel;
class IStationModel;
class IStorageModel;
class ISubscriptionsModel;
class ITrackingService;
class ITrainsModel;
class IVideoRewardService;
class MuseumModel;
class TrainDispatcherService;
class WhatsNewService;

/// The start-up step that hands each model its section of the initial data, and then drops that data.
class InitializeDataModelsCommand final : public core::AsyncCommand {
public:
    static void describe(ClassBuilder<InitializeDataModelsCommand>& c);

    void execute() override;

private:
    // Expects the whole initial data, not a section; it looks the sections up itself.
    void initializeModels(const Value& data);
    /// Both sections must be there, or the game cannot start.
    void initializeLeaderboards(const Value& data);
    // Receives the task's outcome; the message matters only when success is false.
    void onAsyncParseDataDone(bool success, std::optional<std::string> message);

    Ref<IPlayerModel> _playerModel;
    Ref<GameSettingsService> _gameSettingsService;
    Ref<IDestinationManager> _destinationManager;
    Ref<IMaterialsModel> _materialsModel;
    Ref<ITrainsModel> _trainsModel;
    // Only asked for its trains by priority, which go to _trainsModel; it is not initialized here.
    Ref<IPromoTrainsService> _promoTrainsService;
    Ref<IStationModel> _stationModel;
    // Passed on to _stationModel and not otherwise used by this command.
    Ref<TrainDispatcherService> _trainDispatcherService;
    Ref<IStorageModel> _storageModel;
    Ref<FriendModel> _friendModel;
    // Left uninitialized when the data has no special offer field.
    Ref<ISpecialOfferModel> _specialOfferModel;
    Ref<IExtensionsModel> _extensionsModel;
    Ref<IChestsModel> _chestsModel;
    Ref<MuseumModel> _museumModel;
    Ref<ABTest> _abTest;
    Ref<ISubscriptionsModel> _subscriptionsModel;
    Ref<IVideoRewardService> _videoRewardService;
    Ref<ILeaderBoardModel> _leaderBoardModel;
    Ref<WhatsNewService> _whatsNewService;
    Ref<ITrackingService> _trackingService;
    Ref<GiftsModel> _giftsModel;
    Ref<IContractorsModel> _contractorsModel;
    Ref<IAchievementsModel> _achievementsModel;
    Ref<TimedRewardModel> _timedRewardModel;
    Ref<ISpecialTrainRideModel> _specialTrainRideModel;
    Ref<TodoModel> _todoModel;
    Ref<IMiniGameModel> _miniGameModel;
};

} // namespace duzeva::game
