#pragma once

#include "core/context/ICommand.h"
#include "core/tasks/ITask.h"

#include <string>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class AdaptiveMessagingEvent;
class AdaptiveMessagingModel;
class AdaptiveMessagingModelData;
class CrossPromoEvent;
class IConnectionService;
class IGameSettingsDefinitions;
class IGUIService;
class IMaterialsModel;
class IPlayerModel;
class ITimeService;
class ITrackingService;
class RateBoxEvent;
class ResponseData;
class ResultRoutes;
class WhatsNewService;

/// Tells the server that the player has read a hint.
class AdaptiveMessagingTaskTask final : public core::ITask {
public:
    explicit AdaptiveMessagingTaskTask(const AdaptiveMessagingModelData* message);

    std::string module() const override;
    std::string action() const override { return "mark_as_read"; }
    Value params() const override;

private:
    std::string _messageId;
};

/// Queues the hints that the server sent, and asks the message box to show the next.
class AdaptiveMessagingResponseCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<AdaptiveMessagingResponseCommand>& c);

    void execute() override;

    Ref<ResponseData> response;
    Ref<AdaptiveMessagingModel> adaptiveMessagingModel;
};

/// Reports a closed hint as read, once for each time the player's list names it.
class AdaptiveMessagingSendDoneToServerCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<AdaptiveMessagingSendDoneToServerCommand>& c);

    void execute() override;

    Ref<AdaptiveMessagingEvent> event;
    Ref<IPlayerModel> playerModel;
    Ref<IConnectionService> connectionService;
};

/// Asks the server for what is new in the shop.
class WhatsNewGetInfoTask final : public core::ITask {
public:
    std::string module() const override;
    std::string action() const override { return "get_info"; }
    Value params() const override { return {}; }
};

/// Tells the server that the player was shown what is new.
class WhatsNewSeenTask final : public core::ITask {
public:
    std::string module() const override;
    std::string action() const override { return "whats_new_seen"; }
    Value params() const override { return {}; }
};

class WhatsNewGetInfoCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<WhatsNewGetInfoCommand>& c);

    void execute() override;

    Ref<IConnectionService> connection;
};

/// Opens the what's-new screen while there is something new and the account is not about to be deleted.
class WhatsNewShowCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<WhatsNewShowCommand>& c);

    void execute() override;

    Ref<IGUIService> guiService;
    Ref<WhatsNewService> whatsNewService;
    Ref<IConnectionService> connection;
    Ref<IPlayerModel> playerModel;
};

/// Hands the server's fresh list of what is new to the service.
class WhatsNewResponseCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<WhatsNewResponseCommand>& c);

    void execute() override;

    Ref<ResponseData> response;
    Ref<WhatsNewService> whatsNewService;
};

/// Opens the cross promotion's popup while its offer is valid for the player.
class ShowCrossPromoCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ShowCrossPromoCommand>& c);

    void execute() override;

    Ref<IGUIService> guiService;
    Ref<IPlayerModel> playerModel;
    Ref<ITimeService> timeService;
};

/// Takes up the cross promotion: removes its offer and opens the page that the promotion led to.
class ClaimCrossPromoCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ClaimCrossPromoCommand>& c);

    void execute() override;

    Ref<CrossPromoEvent> event;
    Ref<IPlayerModel> playerModel;
};

/// Counts a cross promotion as presented to a player of the control group, who is never shown it.
class TrackCrossPromoControlGroupCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<TrackCrossPromoControlGroupCommand>& c);

    void execute() override;

    Ref<IPlayerModel> playerModel;
    Ref<ITrackingService> trackingService;
};

/// Reports one answer of the rate box.
class RateBoxTaskZentile final : public core::ITask {
public:
    RateBoxTaskZentile(std::string state, std::string action) : _state(std::move(state)), _action(std::move(action)) {}

    std::string module() const override;
    std::string action() const override { return "rate_box_response"; }
    Value params() const override;

private:
    std::string _state;
    std::string _action;
};

/// Grants the rate box's gift when it is collected, and reports every answer to the server.
class RateBoxActionCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<RateBoxActionCommand>& c);

    void execute() override;

    Ref<RateBoxEvent> event;
    Ref<IConnectionService> connection;
    Ref<IMaterialsModel> materialsModel;
    Ref<IGameSettingsDefinitions> gameSettings;
};

/// Maps the commands of the hints, of what's new, of the cross promotion and of the rate box. Runs after the train
/// commands, so that a changed promotion moves its trains before it is tracked.
void registerMessages(core::IApplicationContext& context);
/// Routes the server's hints and its lists of what is new.
void registerMessageResults(ResultRoutes& routes);

} // namespace duzeva::game
