#pragma once

#include "core/context/ICommand.h"
#include "core/net/IRequestMessage.h"
#include "core/tasks/ITask.h"

#include <string>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ActionResponder;
class IConnectionService;
class IGUIService;
class ISpecialTrainRideModel;
class IVideoRewardService;
class MaterialsAndXpLoad;
class RequestMessageResponder;
class SpecialTrainRideCancelEvent;
class SpecialTrainRideFinishEvent;
class SpecialTrainRideProgressEvent;
class SpecialTrainRideRewardsCollection;
class SpecialTrainRideStartEvent;

/// Tells the server that the player set out on a ride.
class SpecialTrainRideStartTask final : public core::ITask {
public:
    SpecialTrainRideStartTask(std::string journeyId, std::string trainId)
        : _trainId(std::move(trainId)), _journeyId(std::move(journeyId)) {}

    std::string module() const override;
    std::string action() const override { return "start"; }
    Value params() const override;

private:
    std::string _trainId;
    std::string _journeyId;
};

/// How well the player braked at one station, from 0 to 100.
class SpecialTrainRideProgressTask final : public core::ITask {
public:
    SpecialTrainRideProgressTask(int percentage, std::string stationId)
        : _percentage(percentage), _stationId(std::move(stationId)) {}

    std::string module() const override;
    std::string action() const override { return "progress"; }
    Value params() const override;

private:
    int _percentage;
    std::string _stationId;
};

/// The player turned an offered ride down. It carries no parameters at all.
class SpecialTrainRideCancelTask final : public core::ITask {
public:
    std::string module() const override;
    std::string action() const override { return "cancel"; }
    Value params() const override { return {}; }
};

/// The ride is over; with a video's reward the server credits that one.
class SpecialTrainRideFinishTask final : public core::ITask {
public:
    explicit SpecialTrainRideFinishTask(bool isFromVideoReward) : _isFromVideoReward(isFromVideoReward) {}

    std::string module() const override;
    std::string action() const override { return "finish"; }
    Value params() const override;

private:
    bool _isFromVideoReward;
};

/// Asks the server what the ride that ended earned.
class SpecialTrainRideGetRewardsMessage final : public core::IRequestMessage {
public:
    static constexpr const char* ACTION = "get_rewards";

    Value variables() const override;
    std::string action() const override { return "api/data"; }
    std::string toString() const override { return "[SpecialTrainRideGetRewardsTask]"; }
};

/// Tells the server of a new ride; a ride taken up again is known to it already.
class SpecialTrainRideStartCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<SpecialTrainRideStartCommand>& c);

    void execute() override;

    Ref<SpecialTrainRideStartEvent> event;
    Ref<IConnectionService> connectionService;
};

class SpecialTrainRideProgressCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<SpecialTrainRideProgressCommand>& c);

    void execute() override;

    Ref<SpecialTrainRideProgressEvent> event;
    Ref<IConnectionService> connectionService;
};

class SpecialTrainRideCancelCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<SpecialTrainRideCancelCommand>& c);

    void execute() override;

    Ref<SpecialTrainRideCancelEvent> event;
    Ref<IConnectionService> connectionService;
};

/// Asks for the ended ride's rewards and offers them in the ride's dialog, whose answer finishes the ride. It keeps
/// itself alive from the request to that answer.
class SpecialTrainRideGetRewardsCommand final : public core::ICommand {
public:
    static constexpr const char* REWARD_DATA_KEY = "reward";
    static constexpr const char* NORMAL_DATA_KEY = "normal";
    static constexpr const char* VIDEO_REWARD_DATA_KEY = "video_reward";

    static void describe(ClassBuilder<SpecialTrainRideGetRewardsCommand>& c);

    /// The dialog's state for a ride with or without a reward, by what the ride's video placement allows now.
    static std::string calculateDialogState(bool hasReward, IVideoRewardService& service);
    /// One "normal" or "video_reward" collection of the answer: materials, "xp" and "whistle" entries.
    static Ref<MaterialsAndXpLoad> parseRewards(const Value& collection);

    void execute() override;

    Ref<IConnectionService> connectionService;
    Ref<IGUIService> guiService;
    Ref<core::IApplicationContext> context;
    Ref<IVideoRewardService> videoRewardService;

private:
    void onSpecialTrainRideGetRewardsTaskResponse(RequestMessageResponder* responder);
    void openSpecialTrainRideDialog();
    void onSpecialTrainRideDialogResponse(ActionResponder* responder, const std::string& action);

    Ref<ActionResponder> _progressModal;
    Ref<SpecialTrainRideRewardsCollection> _profitCollection;
};

/// Tells the server the ride is over, adds the chosen reward to the player and closes the ride.
class SpecialTrainRideFinishCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<SpecialTrainRideFinishCommand>& c);

    void execute() override;

    Ref<SpecialTrainRideFinishEvent> event;
    Ref<IConnectionService> connectionService;
    Ref<core::IApplicationContext> context;
    Ref<ISpecialTrainRideModel> specialTrainRideModel;
};

/// Maps the five events of the ride to their commands.
void registerSpecialTrainRide(core::IApplicationContext& context);

} // namespace duzeva::game
