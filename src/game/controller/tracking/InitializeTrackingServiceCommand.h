#pragma once

#include "core/context/ICommand.h"
#include "core/net/IRequestMessage.h"

#include <optional>
#include <string>

namespace duzeva::core {
class IApplicationContext;
class IConnection;
class IMessageResponder;
struct AdvertisingIdentifierResult;
} // namespace duzeva::core

namespace duzeva::game {

class ITrackingService;
class IUserInfo;

/// Tells the server the attribution SDK's device id and what it reports of the install.
class AppsFlyerMessage final : public core::IRequestMessage {
public:
    static constexpr const char* ID_OBTAINED = "api.apps-flyer-id-obtained";
    static constexpr const char* CONVERSION = "api.apps-flyer";
    static constexpr const char* RETARGET = "api.apps-flyer-retarget";

    AppsFlyerMessage(std::string action, std::optional<std::string> uid, std::optional<std::string> conversionData);

    Value variables() const override;
    std::string action() const override { return _action; }
    std::string toString() const override;

private:
    std::string _action;
    std::optional<std::string> _uid;
    std::optional<std::string> _conversionData;
};

/// Tells the server the device's advertising id, and whether the player allows tracking.
class AdIdentifierMessage final : public core::IRequestMessage {
public:
    AdIdentifierMessage(std::string system, std::string id, bool trackingEnabled);

    Value variables() const override;
    std::string action() const override { return "api.ad-identifier"; }
    std::string toString() const override;

private:
    std::string _system;
    std::string _id;
    bool _trackingEnabled;
};

/// Tells the server where to send push messages for this device.
class PushNotificationTokenMessage final : public core::IRequestMessage {
public:
    explicit PushNotificationTokenMessage(std::string token) : _token(std::move(token)) {}

    Value variables() const override;
    std::string action() const override { return "api.push-notification-token"; }
    /// Shows no token.
    std::string toString() const override;

private:
    std::string _token;
};

/// Tells the server which notification the player opened the game from.
class NotificationDataMessage final : public core::IRequestMessage {
public:
    NotificationDataMessage(std::string playerId, std::string data);

    Value variables() const override;
    std::string action() const override { return "api.tracking-action"; }
    std::string toString() const override;

private:
    std::string _playerId;
    std::string _data;
};

/// Sets up tracking for a game once its core runs: the tracking service, the attribution SDK, and the reports of the
/// attribution, the advertising id and the push token on a connection of its own. Nothing waits for it. It is held
/// until all four reports have an answer, and it stops listening and closes its connection when the game ends.
class InitializeTrackingServiceCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<InitializeTrackingServiceCommand>& c);

    void execute() override;

private:
    void processAppsFlyer();
    void processRetargetingData();
    void conversionDataCallback(const std::optional<std::string>& data);
    void retargetingDataCallback(const std::optional<std::string>& data);
    void onAppsFlyerResponse(core::IMessageResponder* responder);
    void processAdIdentifier();
    void onAdvertisingIdentifier(const core::AdvertisingIdentifierResult& result);
    void sendAdIdentifier(const std::string& system, const std::string& id, bool trackingEnabled);
    void onSendAdIdentifierResponse(core::IMessageResponder* responder);
    void onFCMRegistrationId(const std::string& registrationId);
    void processPushNotificationToken();
    void onPushNotificationTokenResponse(core::IMessageResponder* responder);
    void processNotificationData();
    void onNotificationDataResponse(core::IMessageResponder* responder);
    void checkCommandRelease();
    void logResponse(const char* what, core::IMessageResponder* responder) const;
    /// The game has ended: a later push token must not be sent for its player and session.
    void close();

    Ref<IUserInfo> _userInfo;
    Ref<ITrackingService> _trackingService;
    Ref<core::IApplicationContext> _context;
    Ref<core::IConnection> _connection;
    bool _processAppsFlyer = false;
    bool _processAdIdentifier = false;
    bool _processPushNotificationToken = false;
    bool _processNotificationData = false;
    bool _released = false;
};

} // namespace duzeva::game
