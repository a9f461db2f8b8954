#pragma once

#include "core/net/IRequestMessage.h"
#include "game/model/tracking/ITrackingService.h"

#include <map>

namespace duzeva::core {
class IConnection;
class IMessageResponder;
class ILogger;
} // namespace duzeva::core

namespace duzeva::game {

class IPlayerModel;
class IUserInfo;

/// Opens the tracking endpoint: names the target and the debug flag. The token never reaches a log.
class InitialTrackingMessage final : public core::IRequestMessage {
public:
    InitialTrackingMessage(std::string target, std::string token, bool debug);

    Value variables() const override;
    std::string action() const override { return "api/tracking-init"; }
    std::string toString() const override;

private:
    std::string _target;
    std::string _token;
    bool _debug;
};

/// Tells the tracking endpoint who the player is.
class IdentifyTrackingMessage final : public core::IRequestMessage {
public:
    IdentifyTrackingMessage(Value customerIds, Value customerProperties);

    Value variables() const override;
    std::string action() const override { return "api/tracking-identify"; }
    std::string toString() const override;

private:
    Value _customerIds;
    Value _customerProperties;
};

/// One tracked event, with its properties.
class ActionTrackingMessage final : public core::IRequestMessage {
public:
    ActionTrackingMessage(std::string event, Value properties);

    Value variables() const override;
    std::string action() const override { return "api/tracking-action"; }
    std::string toString() const override;

private:
    Value _properties;
    std::string _event;
};

/// Sends the analytics over a connection of its own, so that tracking never holds up the game's tasks and its
/// failures never stop the game. Before `initialize` and after `destroy`, events are dropped with a warning.
class TrackingService final : public ITrackingService {
public:
    static constexpr const char* PRELOADER_EVENT = "preloader";
    static constexpr const char* PRELOADER_ACTION = "Preloader";
    /// The final start-up event's step name, spelt as the analytics know it.
    static constexpr const char* PRELOADER_DONE_STEP = "PrelaoderDone";

    static void describe(ClassBuilder<TrackingService>& c);

    TrackingService();

    void initialize(const std::string& trackingTarget, const std::string& trackingToken, bool trackingDebug) override;
    void trackEvent(const std::string& action, const Value& properties = {}) override;
    void onPackageOfferShowed(const std::string& orderOfferId) override;
    void onPackageOfferPurchaseRequest(const std::string& orderOfferId, const std::string& orderPackageId) override;
    void onFriendInvited(bool success, bool canceled, const std::string& status) override;
    void trackPreloaderStart() override;
    void trackPreloaderStep(const std::string& stepName, bool isDone) override;
    void trackPreloaderDone() override;

    void identify(const Value& customerIds, const Value& customerProperties);
    /// Closes the connection, which drops what it has not sent yet.
    void destroy();

    Ref<IUserInfo> userInfo;
    Ref<IPlayerModel> playerModel;

private:
    void onTrackingConnectionResponse(core::IMessageResponder* responder);
    void trackPreloader(bool isFinal, const std::string& stepName, double stepTimeSec, double totalTimeSec,
                        double eventTimestamp);

    Ref<core::ILogger> _logger;
    Ref<core::IConnection> _connection;
    std::string _preloaderUUID;
    /// Device time in milliseconds.
    double _preloaderStartTime = 0;
    std::map<std::string, double> _preloaderStepMap;
};

} // namespace duzeva::game
