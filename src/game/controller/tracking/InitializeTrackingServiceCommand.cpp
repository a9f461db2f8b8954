/*
 * Starts tracking for a game and sends its device reports over a connection opened here. execute
 * sets up the service and the connection, then starts separate chains for attribution, advertising
 * id, push token and notification data. A chain ends either with nothing to send or with the
 * server's answer, and then sets its flag and calls checkCommandRelease, which lets the command go
 * once all four flags are set. The platform callbacks can come at any later time, so they first
 * test _connection, which close sets to null when the game ends.
 */
#include "game/controller/tracking/InitializeTrackingServiceCommand.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/net/ConnectionConfig.h"
#include "core/net/IMessageResponder.h"
#include "core/net/IResponseMessage.h"
#include "core/net/QuillConnection.h"
#include "core/net/Secrets.h"
#include "core/platform/Capabilities.h"
#include "core/platform/ICapabilities.h"
#include "game/core/Config.h"
#include "game/core/LoggerKeys.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/core/connection/ConnectionLogger.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IANEAppsFlyer.h"
#include "game/model/native/INotifications.h"
#include "game/model/tracking/ITrackingService.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Json.h"
#include "runtime/Text.h"

#include <fmt/format.h>

namespace duzeva::game {

namespace {

/// The key under which the command waits in its game, so that it hears of the game's end.
constexpr const char* LIFETIME_KEY = "tracking.InitializeTrackingServiceCommand";
// Shared by variables and toString of NotificationDataMessage, so the logged event name matches
// the one sent.
constexpr const char* NOTIFICATION_ACTION = "notification_action";

// An absent text becomes a default Value, which stays distinct from an empty string in requests
// and log lines.
Value optionalText(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

// Turns an empty string into nullopt, so ConnectionConfig receives an absent field rather than an
// empty one.
std::optional<std::string> unlessEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

Ref<core::ILogger> logger() {
    return core::Logger::getLogger(classOf<InitializeTrackingServiceCommand>(), LoggerKeys::TRACKING_LOG);
}

} // namespace

AppsFlyerMessage::AppsFlyerMessage(std::string action, std::optional<std::string> uid,
                                   std::optional<std::string> conversionData)
    : _action(std::move(action)), _uid(std::move(uid)), _conversionData(std::move(conversionData)) {}

// Both keys are sent for all three actions. With ID_OBTAINED there is no conversion data, so
// "data" carries a default Value.
Value AppsFlyerMessage::variables() const {
    return Value::map({{"uid", optionalText(_uid)}, {"data", optionalText(_conversionData)}});
}

std::string AppsFlyerMessage::toString() const {
    return fmt::format("[AppsFlyerMessage _action:'{}' _uid:'{}' _conversionData:'{}']", _action, text::orNull(_uid),
                       text::orNull(_conversionData));
}

AdIdentifierMessage::AdIdentifierMessage(std::string system, std::string id, bool trackingEnabled)
    : _system(std::move(system)), _id(std::move(id)), _trackingEnabled(trackingEnabled) {}

Value AdIdentifierMessage::variables() const {
    return Value::map({{"system", _system}, {"ad_id", _id}, {"tracking_enabled", _trackingEnabled}});
}

std::string AdIdentifierMessage::toString() const {
    return fmt::format("[AdIdentifierMessage _system:'{}' _id:'{}' _trackingEnabled:'{}']", _system, _id,
                       _trackingEnabled);
}

// The real token goes out here and nowhere else in this class, as toString prints a mask instead.
Value PushNotificationTokenMessage::variables() const {
    return Value::map({{"pn_token", _token}});
}

// processPushNotificationToken writes this text to the log, so the mask must stay in place of the
// token.
std::string PushNotificationTokenMessage::toString() const {
    return fmt::format("[PushNotificationTokenMessage pn_token:'{}']", core::Secrets::MASK);
}

NotificationDataMessage::NotificationDataMessage(std::string playerId, std::string data)
    : _playerId(std::move(playerId)), _data(std::move(data)) {}

Value NotificationDataMessage::variables() const {
    return Value::map({{"pid", _playerId}, {"event", NOTIFICATION_ACTION}, {"data", _data}});
}

std::string NotificationDataMessage::toString() const {
    return fmt::format("[NotificationDataMessage pid:'{}' event:'{}' data:'{}']", _playerId, NOTIFICATION_ACTION,
                       _data);
}

// Besides the injected members, this registers close as the preDestroy hook. Without that hook
// nothing here would close the connection.
void InitializeTrackingServiceCommand::describe(ClassBuilder<InitializeTrackingServiceCommand>& c) {
    c.path("duzeva.game.controller.InitializeTrackingServiceCommand")
        .inject(&InitializeTrackingServiceCommand::_userInfo)
        .inject(&InitializeTrackingServiceCommand::_trackingService)
        .inject(&InitializeTrackingServiceCommand::_context)
        .preDestroy(&InitializeTrackingServiceCommand::close);
}

void InitializeTrackingServiceCommand::execute() {
    // The answers arrive after execute has returned, so the command must be held until then. The
    // matching release is in checkCommandRelease.
    _context->detain(this);
    // The game owns the command from now on, and so ends it with itself.
    _context->mapService(LIFETIME_KEY, this);

    // The tracking data may be missing as a whole, and so may its target or token. The service is
    // initialized in each case, with empty strings and debug off as the fallback.
    const auto tracking = ConfigurationService::instance().trackingData();
    _trackingService->initialize(tracking ? tracking->target.value_or("") : "",
                                 tracking ? tracking->token.value_or("") : "", tracking && tracking->debug);

    const auto config = make<core::ConnectionConfig>(unlessEmpty(_userInfo->apiUrl()), unlessEmpty(_userInfo->token()),
                                                     unlessEmpty(_userInfo->playerId()), Config::CLIENT_VERSION,
                                                     make<ConnectionLogger>("InitializeTrackingServiceCommand"));
    // The connection must exist before the process methods run: processAppsFlyer sends on it at
    // once, and a callback that finds it null takes the game for ended and drops its report.
    _connection = make<core::QuillConnection>(config);

    // Comes before processRetargetingData, because the attribution SDK is initialized with the
    // player id in here.
    processAppsFlyer();
    processRetargetingData();
    processAdIdentifier();
    // Push token and notification data wait for this signal. Until it comes their two flags stay
    // false and the command stays detained.
    ANEStaticContext::notifications()->addOnFCMRegistrationId(
        bound(this, &InitializeTrackingServiceCommand::onFCMRegistrationId));
}

void InitializeTrackingServiceCommand::close() {
    // The member is emptied before the connection is closed, so a callback that runs during the
    // close already sees null and returns. A second call finds null and does nothing.
    if (const auto connection = std::exchange(_connection, nullptr)) {
        connection->close();
    }
}

void InitializeTrackingServiceCommand::processAppsFlyer() {
    const auto appsFlyer = ANEStaticContext::appsFlyer();
    appsFlyer->init(_userInfo->playerId());
    appsFlyer->sendTracking();
    // No listener is added for this message, so its answer has no part in the release of the
    // command.
    _connection->sendRequestMessage(
        make<AppsFlyerMessage>(AppsFlyerMessage::ID_OBTAINED, appsFlyer->getAppsFlyerUID(), std::nullopt));
    appsFlyer->getConversionData(bound(this, &InitializeTrackingServiceCommand::conversionDataCallback));
}

void InitializeTrackingServiceCommand::processRetargetingData() {
    ANEStaticContext::appsFlyer()->getRetargetingData(
        bound(this, &InitializeTrackingServiceCommand::retargetingDataCallback));
}

// Sends the conversion data when there is some. Without data the attribution chain counts as done
// at once, as no answer will come to set its flag.
void InitializeTrackingServiceCommand::conversionDataCallback(const std::optional<std::string>& data) {
    if (!_connection) {
        return;
    }
    if (!data) {
        _processAppsFlyer = true;
        checkCommandRelease();
        return;
    }
    const auto message =
        make<AppsFlyerMessage>(AppsFlyerMessage::CONVERSION, ANEStaticContext::appsFlyer()->getAppsFlyerUID(), data);
    // With data, the flag is left to onAppsFlyerResponse, so the command is held until the server
    // has answered.
    _connection->sendRequestMessage(message)->onResponse().addOnce(
        bound(this, &InitializeTrackingServiceCommand::onAppsFlyerResponse));
    logger()->info("APPS-FLYER SENT message:{0}", {message->toString()});
}

void InitializeTrackingServiceCommand::retargetingDataCallback(const std::optional<std::string>& data) {
    if (!_connection) {
        return;
    }
    // Without retargeting data the flag is left as it is: here the conversion chain is the one
    // that has to set it.
    if (!data) {
        checkCommandRelease();
        return;
    }
    const auto message =
        make<AppsFlyerMessage>(AppsFlyerMessage::RETARGET, ANEStaticContext::appsFlyer()->getAppsFlyerUID(), data);
    _connection->sendRequestMessage(message)->onResponse().addOnce(
        bound(this, &InitializeTrackingServiceCommand::onAppsFlyerResponse));
    logger()->info("APPS-FLYER SENT message:{0}", {message->toString()});
}

void InitializeTrackingServiceCommand::logResponse(const char* what, core::IMessageResponder* responder) const {
    // The response is read only after a success and only if there is one. Otherwise the log line
    // shows a default Value.
    const Value data = responder->success() && responder->response() ? responder->response()->data() : Value();
    // fmt fills in the name and turns the doubled braces into single ones, which the logger then
    // fills. "APPS-FLYER" gives "APPS-FLYER RESPONSE success:{0}, response:{1}".
    logger()->info(fmt::format("{} RESPONSE success:{{0}}, response:{{1}}", what), {responder->success(), data});
}

// Serves both the conversion and the retarget message, which share one flag. The flag is set
// whether or not the request succeeded, so a failed report does not hold the command.
void InitializeTrackingServiceCommand::onAppsFlyerResponse(core::IMessageResponder* responder) {
    logResponse("APPS-FLYER", responder);
    _processAppsFlyer = true;
    checkCommandRelease();
}

void InitializeTrackingServiceCommand::processAdIdentifier() {
    core::Capabilities::instance()->requestAdvertisingIdentifier(
        bound(this, &InitializeTrackingServiceCommand::onAdvertisingIdentifier));
}

// The id is reported from Android and iOS only. On another platform, or when no id was given, the
// chain ends here without a message.
void InitializeTrackingServiceCommand::onAdvertisingIdentifier(const core::AdvertisingIdentifierResult& result) {
    if (!_connection) {
        return;
    }
    logger()->info("AD-IDENTIFIER adId: {0}, trackingEnabled: {1}, trackingAuthorizationStatus: {2}, error: {3}",
                   {optionalText(result.id), result.trackingEnabled, result.status, optionalText(result.error)});
    const auto device = core::Capabilities::instance();
    if (result.id && (device->isAndroid() || device->isIOS())) {
        // The condition above leaves just two platforms, so a device that is not Android is iOS
        // here.
        sendAdIdentifier(device->isAndroid() ? "android" : "ios", *result.id, result.trackingEnabled);
        return;
    }
    _processAdIdentifier = true;
    checkCommandRelease();
}

void InitializeTrackingServiceCommand::sendAdIdentifier(const std::string& system, const std::string& id,
                                                        bool trackingEnabled) {
    _connection->sendRequestMessage(make<AdIdentifierMessage>(system, id, trackingEnabled))
        ->onResponse()
        .addOnce(bound(this, &InitializeTrackingServiceCommand::onSendAdIdentifierResponse));
}

void InitializeTrackingServiceCommand::onSendAdIdentifierResponse(core::IMessageResponder* responder) {
    logResponse("AD-IDENTIFIER", responder);
    // A failed request ends the chain too, as there is no second attempt.
    _processAdIdentifier = true;
    checkCommandRelease();
}

// Starts the last two chains together. The token to send is read from the notifications service,
// not taken from the argument.
void InitializeTrackingServiceCommand::onFCMRegistrationId(const std::string& registrationId) {
    if (!_connection) {
        return;
    }
    processPushNotificationToken();
    processNotificationData();
}

void InitializeTrackingServiceCommand::processPushNotificationToken() {
    const auto token = ANEStaticContext::notifications()->getFCMToken();
    // With no token there is no request and so no answer to wait for, and the flag is set
    // directly.
    if (!token) {
        _processPushNotificationToken = true;
        checkCommandRelease();
        return;
    }
    const auto message = make<PushNotificationTokenMessage>(*token);
    _connection->sendRequestMessage(message)->onResponse().addOnce(
        bound(this, &InitializeTrackingServiceCommand::onPushNotificationTokenResponse));
    logger()->info("PUSH-NOTIFICATION-TOKEN SENT message:{0}", {message->toString()});
}

void InitializeTrackingServiceCommand::onPushNotificationTokenResponse(core::IMessageResponder* responder) {
    logResponse("PUSH-NOTIFICATION-TOKEN", responder);
    _processPushNotificationToken = true;
    checkCommandRelease();
}

void InitializeTrackingServiceCommand::processNotificationData() {
    const auto data = ANEStaticContext::notifications()->getNotificationData();
    // Same rule as for the token: no data means this chain is finished.
    if (!data) {
        _processNotificationData = true;
        checkCommandRelease();
        return;
    }
    const auto message = make<NotificationDataMessage>(_userInfo->playerId(), *data);
    _connection->sendRequestMessage(message)->onResponse().addOnce(
        bound(this, &InitializeTrackingServiceCommand::onNotificationDataResponse));
    logger()->info("NOTIFICATION-DATA SENT message:{0}", {message->toString()});
}

void InitializeTrackingServiceCommand::onNotificationDataResponse(core::IMessageResponder* responder) {
    logResponse("NOTIFICATION-DATA", responder);
    _processNotificationData = true;
    checkCommandRelease();
}

// Called at the end of each chain, in whatever order they finish. If the token answer comes last,
// the three earlier calls return here and that one releases. The connection stays open afterwards,
// until close.
void InitializeTrackingServiceCommand::checkCommandRelease() {
    if (_released || !_processAppsFlyer || !_processAdIdentifier || !_processPushNotificationToken ||
        !_processNotificationData) {
        return;
    }
    // Set before the release, so that a later call, such as one from a second attribution answer,
    // cannot release the command twice.
    _released = true;
    _context->release(this);
}

} // namespace duzeva::game
