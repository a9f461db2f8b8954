#pragma once

#include "core/context/ICommand.h"
#include "core/tasks/ITask.h"

#include <string>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class DailyRewardEvent;
class IConnectionService;
class IGUIService;
class IMaterialsModel;
class IPlayerModel;
class ISocialService;
class IStationModel;
class IStorageModel;
class TimedRewardCollectEvent;
class TimedRewardModel;

/// Tells the server that the held timed reward went into the player's storage.
class TimedRewardAddToStorageTask final : public core::ITask {
public:
    std::string module() const override;
    std::string action() const override { return "add_to_storage"; }
    Value params() const override { return {}; }
};

/// Grants the held timed reward into storage, shares its story when the player asked, and empties the model.
class TimedRewardCollectCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<TimedRewardCollectCommand>& c);

    void execute() override;
    virtual void publishStory();

    Ref<TimedRewardCollectEvent> event;
    Ref<TimedRewardModel> timedRewardModel;
    Ref<IStorageModel> storageModel;
    Ref<IConnectionService> connectionService;
    Ref<ISocialService> socialService;
};

/// Shows the timed reward that the server has just given. At start-up the station's first showing opens it instead,
/// so nothing is queued while no station is current.
class TimedRewardCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<TimedRewardCommand>& c);

    void execute() override;

    Ref<IGUIService> guiService;
    Ref<TimedRewardModel> timedRewardModel;
    Ref<IStationModel> stationModel;
};

/// Tells the server that today's reward was taken.
class DailyRewardUpdateTask final : public core::ITask {
public:
    std::string module() const override;
    std::string action() const override { return "update"; }
    Value params() const override { return {}; }
};

/// Grants today's reward at once and tells the server.
class DailyRewardShowedCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<DailyRewardShowedCommand>& c);

    void execute() override;

    Ref<DailyRewardEvent> event;
    Ref<IConnectionService> connectionService;
    Ref<IMaterialsModel> materialsModel;
    Ref<IPlayerModel> playerModel;
};

/// Maps the commands of the timed and daily rewards.
void registerRewards(core::IApplicationContext& context);

} // namespace duzeva::game
