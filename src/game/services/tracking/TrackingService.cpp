/*
 * Reports game events as messages over a connection that initialize opens. Opening sends the
 * target and token first and the player's identity second; after that each report, whether an
 * offer, an invitation or a start-up step, goes through trackEvent, which wraps it in a message.
 * The start-up methods share a start time, an id and a map of step starts, so trackPreloaderStart
 * has to come before the steps. Responses are only looked at for failure, and after destroy the
 * service can be opened again.
 */
#include "game/services/tracking/TrackingService.h"

#include "core/log/Logger.h"
#include "core/net/ConnectionConfig.h"
#include "core/net/IMessageResponder.h"
#include "core/net/QuillConnection.h"
#include "core/time/TimeUtils.h"
#include "core/util/RandomUtil.h"
#include "game/core/Config.h"
#include "game/core/LoggerKeys.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/connection/ConnectionLogger.h"
#include "game/model/player/IPlayerModel.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Json.h"

namespace duzeva::game {

namespace {

// Turns an empty text into a missing value, so that the connection settings can tell that it is
// absent.
std::optional<std::string> presentOrNone(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

} // namespace

InitialTrackingMessage::InitialTrackingMessage(std::string target, std::string token, bool debug)
    : _target(std::move(target)), _token(std::move(token)), _debug(debug) {}

Value InitialTrackingMessage::variables() const {
    return Value::map({{"trackingTarget", _target}, {"trackingToken", _token}, {"trackingDebug", _debug}});
}

std::string InitialTrackingMessage::toString() const {
    return "[InitialTrackingMessage _target:'" + _target + "' _debug:'" + (_debug ? "true" : "false") + "']";
}

IdentifyTrackingMessage::IdentifyTrackingMessage(Value customerIds, Value customerProperties)
    : _customerIds(std::move(customerIds)), _customerProperties(std::move(customerProperties)) {}

Value IdentifyTrackingMessage::variables() const {
    return Value::map({{"ids", _customerIds}, {"prop", _customerProperties}});
}

std::string IdentifyTrackingMessage::toString() const {
    return "[IdentifyTrackingMessage _customerIds:'" + toJson(_customerIds) + "' _customerProperties:'" +
           toJson(_customerProperties) + "']";
}

ActionTrackingMessage::ActionTrackingMessage(std::string event, Value properties)
    : _properties(std::move(properties)), _event(std::move(event)) {}

Value ActionTrackingMessage::variables() const {
    return Value::map({{"event", _event}, {"prop", _properties}});
}

std::string ActionTrackingMessage::toString() const {
    return "[ActionTrackingMessage _event:'" + _event + "' _properties:'" + toJson(_properties) + "']";
}

// The user info must be injected before initialize, which reads the address, token and player id
// from it; the player model is needed only when an invitation succeeds.
void TrackingService::describe(ClassBuilder<TrackingService>& c) {
    c.inject(&TrackingService::userInfo).inject(&TrackingService::playerModel).preDestroy(&TrackingService::destroy);
}

TrackingService::TrackingService()
    : _logger(core::Logger::getLogger(classOf<TrackingService>(), LoggerKeys::TRACKING_LOG)) {}

void TrackingService::initialize(const std::string& trackingTarget, const std::string& trackingToken,
                                 bool trackingDebug) {
    // A second session has to wait for destroy, which clears the connection; throwing here leaves
    // the open one as it was.
    if (_connection) {
        throw std::logic_error("Connection already initialized!");
    }
    // The settings refuse a session without an address, token or player id, and nothing is kept then.
    const auto config = make<core::ConnectionConfig>(
        presentOrNone(userInfo->apiUrl()), presentOrNone(userInfo->token()), presentOrNone(userInfo->playerId()),
        presentOrNone(Config::CLIENT_VERSION), make<ConnectionLogger>("TrackingServiceConnection"));
    _connection = make<core::QuillConnection>(config);
    // The listener goes in before the first request, so that a failure of the opening message is
    // logged as well.
    _connection->onConnectionResponse().add(bound(this, &TrackingService::onTrackingConnectionResponse));
    _connection->sendRequestMessage(make<InitialTrackingMessage>(trackingTarget, trackingToken, trackingDebug));
    // This comes after the connection is stored, as identify sends over it and drops the call
    // while there is none.
    identify(Value::map({{"qvl", userInfo->playerId()}}), Value());
}

void TrackingService::trackEvent(const std::string& action, const Value& properties) {
    if (!_connection) {
        _logger->warn("Missing tracking service, action:{0}, properties:{1}", {action, toJson(properties)});
        return;
    }
    _connection->sendRequestMessage(make<ActionTrackingMessage>(action, properties));
}

void TrackingService::identify(const Value& customerIds, const Value& customerProperties) {
    if (!_connection) {
        _logger->warn("Can't identify, missing tracking service, customerIds:{0}", {toJson(customerIds)});
        return;
    }
    _connection->sendRequestMessage(make<IdentifyTrackingMessage>(customerIds, customerProperties));
}

void TrackingService::onTrackingConnectionResponse(core::IMessageResponder* responder) {
    if (!responder->success()) {
        _logger->warn("Tracking service not response {0}", {responder->request()->toString()});
    }
}

void TrackingService::onPackageOfferShowed(const std::string& orderOfferId) {
    // No package has been accepted yet, so its key goes out with an empty value; the accepted
    // event fills it.
    trackEvent("offer", Value::map({{"status", "presented"}, {"pcg_id", Value()}, {"offer_id", orderOfferId}}));
}

void TrackingService::onPackageOfferPurchaseRequest(const std::string& orderOfferId,
                                                    const std::string& orderPackageId) {
    trackEvent("offer", Value::map({{"status", "accepted"}, {"pcg_id", orderPackageId}, {"offer_id", orderOfferId}}));
}

void TrackingService::onFriendInvited(bool success, bool, const std::string&) {
    if (success) {
        trackEvent("invite", Value::map({{"level", playerModel->getLevel()}}));
    }
}

void TrackingService::trackPreloaderStart() {
    // Both values go into the later start-up events, the id as it is and the time as the base of
    // the total, so a new call begins a new series.
    _preloaderStartTime = core::TimeUtils::getNowTime();
    _preloaderUUID = core::RandomUtil::generateRandomIntHex();
}

// Called twice for a step, first with false to note its start and then with true to report it.
// With the preloader started at 1000 ms, the step begun at 3000 and done at 4500, it reports 1.5 s
// for the step and 3.5 s in total.
void TrackingService::trackPreloaderStep(const std::string& stepName, bool isDone) {
    const double now = core::TimeUtils::getNowTime();
    if (!isDone) {
        _preloaderStepMap[stepName] = now;
        return;
    }
    const auto started = _preloaderStepMap.find(stepName);
    // A step whose start was not noted has no duration, so nothing is sent.
    if (started == _preloaderStepMap.end()) {
        return;
    }
    trackPreloader(false, stepName, (now - started->second) / 1000, (now - _preloaderStartTime) / 1000,
                   core::TimeUtils::getNowTime());
}

void TrackingService::trackPreloaderDone() {
    const double now = core::TimeUtils::getNowTime();
    // The final event covers the whole start-up, so step time and total are one value: from 1000
    // ms to 9000 ms gives 8 s for both.
    const double total = (now - _preloaderStartTime) / 1000;
    trackPreloader(true, PRELOADER_DONE_STEP, total, total, now);
}

void TrackingService::trackPreloader(bool isFinal, const std::string& stepName, double stepTimeSec, double totalTimeSec,
                                     double eventTimestamp) {
    trackEvent(PRELOADER_EVENT, Value::map({{"action", PRELOADER_ACTION},
                                            {"is_final", isFinal},
                                            {"uuid", _preloaderUUID},
                                            {"step_name", stepName},
                                            {"event_timestamp", eventTimestamp},
                                            {"step_time", stepTimeSec},
                                            {"total_time", totalTimeSec}}));
}

void TrackingService::destroy() {
    if (!_connection) {
        return;
    }
    // Removed before closing, so that closing cannot call back into this service.
    _connection->onConnectionResponse().remove(bound(this, &TrackingService::onTrackingConnectionResponse));
    _connection->close();
    _connection = nullptr;
}

} // namespace duzeva::game
