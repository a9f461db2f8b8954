/*
 * Leads the player through the deletion screens, sends the deletion or its cancellation, and
 * counts down a pending removal. The view's current state is the record of the step, which GoNext
 * and GoBack read and change. Both server buttons begin with cleanUp, which drops the previous
 * request, and both kinds of answer end in onConnectionResponse: success asks for a restart,
 * anything else shows an alert. The request and the end of the countdown share one progress dialog
 * field, so the old dialog is closed before the field is reused.
 */
#include "game/view/settings/DeleteAccountController.h"

#include "core/log/Logger.h"
#include "core/net/ErrorMessage.h"
#include "core/net/IMessageResponder.h"
#include "core/net/IResponseMessage.h"
#include "core/net/QuillConnection.h"
#include "core/time/TimeUtils.h"
#include "game/core/Config.h"
#include "game/core/Deployment.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/AuthMessages.h"
#include "game/core/auth/AuthProvider.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/core/connection/GameConnectionConfig.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/player/IPlayerModel.h"
#include "game/view/base/AlertController.h"
#include "game/view/base/BaseContext.h"
#include "game/view/settings/URLExternal.h"
#include "game/view/settings/UrlNavigation.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "runtime/Text.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

#include <cmath>

namespace duzeva::game {

namespace {

using D = DeleteAccountController;

constexpr int TIMER_INTERVAL_MS = 1000;
constexpr int RESTART_AFTER_REMOVAL_MS = 30'000;
constexpr double SECONDS_PER_DAY = 86'400;
constexpr double MS_PER_SECOND = 1000;
// Marks that no interval is running; stopTimer relies on it to be callable at any time.
constexpr int NO_TIMER = 0;

// The connection waits this long before its first resend and adds a second a send, up to the maximum.
constexpr int RESEND_DELAY_MS = 10'000;
constexpr int RESEND_MAX_DELAY_MS = 60'000;
constexpr int LOG_ERRORS_AFTER_RESENDS = 5;
/// With the waits above, a little over a minute.
constexpr int DELETION_ATTEMPTS = 5;

constexpr const char* ERROR_TITLE = "ERROR";
constexpr const char* ERROR_BUTTON = "OK";
constexpr const char* NO_INTERNET = "No internet connection!";
/// What a refusal without a message of its own says.
constexpr const char* TRY_AGAIN_LATER_KEY = "DEL_TRY_LATER";

Ref<core::ILogger> logger() {
    static const Ref<core::ILogger> instance = core::Logger::getLogger(classOf<DeleteAccountController>());
    return instance;
}

// Picks one address by member pointer, so both requests share the null check. While there is no
// gateway data, the result is an empty string.
std::string gateway(const std::string GatewaysData::* field) {
    const Ref<GatewaysData> gateways = ConfigurationService::instance().gatewaysData();
    return gateways ? gateways.get()->*field : std::string();
}

/// An alert that the player only dismisses.
void showError(Object* owner, const std::string& message) {
    BaseContext::instance()->showError(AlertController::ERROR, ERROR_TITLE, message, ERROR_BUTTON, bound(owner, [] {}));
}

} // namespace

void DeleteAccountController::describe(ClassBuilder<DeleteAccountController>& c) {
    c.base<BaseViewController>()
        .inject(&D::playerModel)
        .inject(&D::userInfo)
        .inject(&D::guiService)
        .inject(&D::timeService)
        .view(&D::_view, "deleteAccountView")
        .component(&D::lblDays, "lblDays")
        .component(&D::btnPrivacy, "btnPrivacy")
        .component(&D::btnBack, "btnBack")
        .component(&D::btnContinue, "btnContinue")
        .component(&D::btnDeleteMyAccount, "btnDeleteMyAccount")
        .component(&D::btnKeepMyAccount, "btnKeepMyAccount");
}

void DeleteAccountController::created() {
    BaseViewController::created();
    btnContinue->onTriggered().add(bound(this, &D::GoNext));
    btnBack->onTriggered().add(bound(this, &D::GoBack));
    btnDeleteMyAccount->onTriggered().add(bound(this, &D::onBtnDeleteMyAccountTriggered));
    btnKeepMyAccount->onTriggered().add(bound(this, &D::onBtnKeepMyAccountTriggered));
    btnPrivacy->onTriggered().add(bound(this, [this] { navigateTo(URLExternal::PRIVACY); }));
    // Views may have fewer choices than MAX_REASONS, so missing ones are skipped. Each handler
    // captures its own number: tapping btnChoice3 stores 3 and moves from TELL_US_WHY to
    // WE_ARE_SORRY. Moving on with the continue button instead leaves the reason as it was, 0 at
    // first.
    for (int reason = 1; reason <= MAX_REASONS; ++reason) {
        if (const auto choice = _view->component<ui::IHaveInteraction>(fmt::format("btnChoice{}", reason))) {
            choice->onTriggered().add(bound(this, [this, reason] {
                _reason = reason;
                GoNext();
            }));
        }
    }
}

void DeleteAccountController::init() {
    BaseViewController::init();
    // The player model decides the entry point: a pending removal skips the questions and opens on
    // the countdown.
    if (!playerModel->isMarkedForRemoval()) {
        _view->setCurrentState(STATE_INTRO);
        return;
    }
    _view->setCurrentState(STATE_GAME_WILL_BE_DELETED);
    // Clears an interval left by an earlier init, which would otherwise keep running with its id
    // lost.
    stopTimer();
    _updateTimerIntervalId = core::TimeUtils::setInterval(bound(this, &D::UpdateTimer), TIMER_INTERVAL_MS);
    // Fills in the label at once instead of a second later. It has to follow setInterval: if the
    // deadline has already passed, UpdateTimer stops the timer by the id stored just above.
    UpdateTimer();
}

void DeleteAccountController::deinit() {
    stopTimer();
    BaseViewController::deinit();
}

std::string DeleteAccountController::currentState() const {
    return _view->currentState();
}

void DeleteAccountController::stopTimer() {
    // The id is reset as it is cleared, so repeated calls from init, deinit and UpdateTimer do no
    // harm.
    if (_updateTimerIntervalId != NO_TIMER) {
        core::TimeUtils::clearInterval(std::exchange(_updateTimerIntervalId, NO_TIMER));
    }
}

// The state is read once, so one call moves one step at most. GAME_WILL_BE_DELETED has no
// successor, and a call there changes nothing.
void DeleteAccountController::GoNext() {
    const std::string state = _view->currentState();
    if (state == STATE_INTRO) {
        _view->setCurrentState(STATE_TELL_US_WHY);
    } else if (state == STATE_TELL_US_WHY) {
        _view->setCurrentState(STATE_WE_ARE_SORRY);
    } else if (state == STATE_WE_ARE_SORRY) {
        _view->setCurrentState(STATE_GAME_WILL_BE_DELETED);
    }
}

// Mirrors GoNext, except that the intro closes the whole screen, provided there is a responder.
// There is no way back from GAME_WILL_BE_DELETED.
void DeleteAccountController::GoBack() {
    const std::string state = _view->currentState();
    if (state == STATE_INTRO) {
        if (const auto responder = actionResponder()) {
            responder->close();
        }
    } else if (state == STATE_TELL_US_WHY) {
        _view->setCurrentState(STATE_INTRO);
    } else if (state == STATE_WE_ARE_SORRY) {
        _view->setCurrentState(STATE_TELL_US_WHY);
    }
}

void DeleteAccountController::UpdateTimer() {
    if (!playerModel->isMarkedForRemoval()) {
        return;
    }
    // Both times are in milliseconds. The server's clock is used, so a wrong clock on the device
    // does not shift the countdown.
    const double seconds = (playerModel->willBeRemovedAt() - timeService->currentServerTime()) / MS_PER_SECOND;
    // A started day counts as a whole one: 200,000 seconds are 2.31 days, cut to 2 and shown as 3,
    // and the last hour shows 1. Exactly two days left also show as 3.
    const std::int64_t days = toInt64(std::trunc(seconds / SECONDS_PER_DAY)) + 1;
    _view->updateLocalizedProperty(lblDays, "text", {Value(days)});
    if (seconds >= 0) {
        return;
    }
    // From here on the deadline has passed. Without stopping the interval, each further tick would
    // open another dialog and schedule another restart.
    stopTimer();
    if (_progressModal) {
        std::exchange(_progressModal, nullptr)->close();
    }
    _progressModal = guiService->showProgressModalDialog();
    // The deletion is the server's to carry out; the new start finds the account gone.
    core::TimeUtils::setTimeout(bound(this, &D::restartApplication), RESTART_AFTER_REMOVAL_MS);
}

void DeleteAccountController::restartApplication() {
    // Only raises the event; the restart itself is carried out by whoever handles it.
    dispatch(make<ExternalAppServiceEvent>(ExternalAppServiceEvent::RESTART_APPLICATION));
}

// Reads the token and player id at the time of the call, so each request goes out with the current
// login.
Ref<core::QuillConnection> DeleteAccountController::connectTo(const std::string& url) const {
    return make<core::QuillConnection>(make<GameConnectionConfig>(url, userInfo->token(), userInfo->playerId(),
                                                                  Config::CLIENT_VERSION, RESEND_DELAY_MS,
                                                                  RESEND_MAX_DELAY_MS, LOG_ERRORS_AFTER_RESENDS));
}

void DeleteAccountController::onBtnDeleteMyAccountTriggered() {
    // Ends an earlier attempt with its dialog, so that its late answer cannot be taken for this
    // one's.
    cleanUp();
    _progressModal = guiService->showProgressModalDialog();
    std::string url = gateway(&GatewaysData::deleteAccountUrl);
    // Each placeholder is replaced once, at its first occurrence. The reason goes in as a plain
    // number, such as 3 for btnChoice3.
    url = text::replaceFirst(url, "{PLATFORM}", Config::PLATFORM);
    url = text::replaceFirst(url, "{LOGIN_TYPE}", game::toString(userInfo->authProvider()));
    url = text::replaceFirst(url, "{REASON}", std::to_string(_reason));
    _accountDeletionConnection = connectTo(url);
    // The handlers are attached before the message is sent, so no answer or resend goes unheard.
    _accountDeletionConnection->onConnectionResponse().add(bound(this, &D::onConnectionResponse));
    _accountDeletionConnection->onConnectionResend().add(bound(this, &D::onConnectionResend));
    _accountDeletionConnection->sendRequestMessage(make<DeleteAccountMessage>());
}

// Unlike the deletion, this shows no progress dialog and listens for no resends, so the limit of
// DELETION_ATTEMPTS does not apply here.
void DeleteAccountController::onBtnKeepMyAccountTriggered() {
    cleanUp();
    _accountRestorationConnection = connectTo(gateway(&GatewaysData::cancelAccountDeletionUrl));
    _accountRestorationConnection->onConnectionResponse().add(bound(this, &D::onConnectionResponse));
    _accountRestorationConnection->sendRequestMessage(make<CancelAccountDeletionMessage>());
}

void DeleteAccountController::onConnectionResponse(core::IMessageResponder* responder) {
    if (_progressModal) {
        std::exchange(_progressModal, nullptr)->close();
    }
    const Ref<core::IResponseMessage> response = responder->response();
    // A missing response counts as a failure, just like one that is not ok.
    if (response && response->isOk()) {
        restartApplication();
        cleanUp();
        return;
    }
    const Ref<core::ErrorMessage> error = response ? response->error() : nullptr;
    logger()->error("Delete or restore account server error! error: {0} request: {1}",
                    {Value(error ? error->toString() : "null"), Value(responder->request()->toString())});
    // The alert takes the first text available: the server's own message if it is not empty, then
    // the localized one, then fixed English when no localization is loaded.
    std::optional<std::string> message = error ? error->message : std::nullopt;
    if (!message || message->empty()) {
        const auto texts = StaticContext::getLocalization();
        message = texts ? texts->getString(TRY_AGAIN_LATER_KEY) : "Please try again later.";
    }
    showError(this, *message);
    cleanUp();
}

void DeleteAccountController::onConnectionResend(core::IMessageResponder* responder) {
    // A lost or unreadable answer may follow a deletion that the server made, so the request is sent again, as every
    // request of the game is; the server marks the account once however often it is asked. Only a server that stays
    // out of reach is given up on.
    if (responder->resendCount() < DELETION_ATTEMPTS) {
        return;
    }
    // Runs before the alert: it closes the progress dialog and detaches the handlers, so the
    // cut-off request does not raise a second alert.
    cleanUp();
    showError(this, NO_INTERNET);
}

void DeleteAccountController::navigateTo(const std::string&) {
    // Without URL data the configured address is empty, and the deployment's own address is still
    // handed over beside it.
    const Ref<UrlsData> urls = ConfigurationService::instance().urlsData();
    const auto privacy = make<URLExternal>(urls ? urls->privacyUrl : std::string(), Deployment::PRIVACY_URL);
    UrlNavigation::openUrlWithID(privacy->getUrl(), userInfo->playerId());
}

void DeleteAccountController::cleanUp() {
    // A closed connection still reports the request that it cut off, which is no longer this screen's to answer.
    for (Ref<core::QuillConnection>* connection : {&_accountDeletionConnection, &_accountRestorationConnection}) {
        // The field is emptied before the connection is closed, so a nested call finds nothing
        // left to close.
        if (const Ref<core::QuillConnection> closing = std::exchange(*connection, nullptr)) {
            // The removal must name the same object and method as the add did, since that pair
            // identifies the handler.
            closing->onConnectionResponse().remove(bound(this, &D::onConnectionResponse));
            closing->onConnectionResend().remove(bound(this, &D::onConnectionResend));
            closing->close();
        }
    }
    if (_progressModal) {
        std::exchange(_progressModal, nullptr)->close();
    }
}

} // namespace duzeva::game
