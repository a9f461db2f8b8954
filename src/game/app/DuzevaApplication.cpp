/*
 * Holds at most one game at a time, as _duzevaContext, and turns the errors that stop it into
 * windows for the player. init must come before startApplication, which builds the context, adds
 * its listeners and then dispatches START. Inside this class a game ends in disposeApplication by
 * two routes: a restart request first lets the connection send its tasks, and a stop request shows
 * the error and disposes on the next frame. _isRestarting and _isStopping keep a repeated request
 * from scheduling a second end, and disposeApplication clears both, so a callback left over from
 * either route finds its flag down.
 */
#include "game/app/DuzevaApplication.h"

#include "core/context/ApplicationContext.h"
#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/net/ErrorMessage.h"
#include "core/time/TimeUtils.h"
#include "core/util/RandomUtil.h"
#include "game/app/context/DuzevaContext.h"
#include "game/core/Config.h"
#include "game/core/CoreEvents.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/ICoreConfig.h"
#include "game/core/ICoreModel.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/UserInfo.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/assembly/CYConditions.h"
#include "game/view/root/ApplicationRoot.h"
#include "game/view/station/StationView.h"
#include "runtime/Text.h"
#include "ui/stage/INativeStage.h"

#include <fmt/format.h>

namespace duzeva::game {

namespace {

// Keys for localized(), not texts to show. RELOAD labels the button of the notices and of the
// crash window alike.
constexpr const char* RELOAD = "LOG029";
constexpr const char* UPDATE = "LOG030";
constexpr const char* UPDATE_NEEDED = "LOG031";
constexpr const char* RUNTIME_ERROR = "LOG036";
constexpr const char* SERVER_ERROR = "LOG037";

constexpr int CLIENT_TOO_OLD = 3003;
constexpr int PLAYER_STOPPED = 3005;

/// A refusal that is nobody's fault, such as a session that has ended.
struct Notice {
    int code;
    const char* titleKey;
    const char* messageKey;
};

// showServerError searches this table before it tests the other codes, and a code found here is
// logged as information, not as a crash. Code 2003, for example, gives the title LOG045 and the
// text LOG040.
constexpr std::array NOTICES = {
    Notice{1001, "LOG045", "LOG023"},
    Notice{2003, "LOG045", "LOG040"},
    Notice{3004, "LOG029", "LOG046"},
};

std::string localized(const char* key) {
    return StaticContext::getLocalization()->getString(key);
}

// Stands in for the error's own text in production, where the details go to the log and not to the
// player.
std::string getRandomErrorMessage() {
    constexpr std::array KEYS = {"LOG042", "LOG043", "LOG044"};
    return localized(KEYS[core::RandomUtil::getRandomInt(0, KEYS.size())]);
}

// Makes an empty error just to read the stack trace from it, and gives an empty string when there
// is none.
std::string currentCallStack() {
    return core::AbstractError::getStackTrace(core::AbstractError::m("")).value_or("");
}

} // namespace

// The listener is added once and serves every game that follows, so onUncaughtError has to check
// whether there is a game to report to.
DuzevaApplication::DuzevaApplication() : _logger(core::Logger::getLogger("duzeva.game.app.DuzevaApplication")) {
    ui::NativeStageWrapper::instance()->onUncaughtError.add(bound(this, &DuzevaApplication::onUncaughtError));
}

void DuzevaApplication::init() {
    _applicationRoot = ApplicationRoot::instance();
    // A restart asked for from the root UI is only passed on to onRestartRequest. It disposes
    // nothing, because a game stopped by an error is ended separately by disposeStoppedGame.
    _applicationRoot->onRestartRequest.add(bound(this, &DuzevaApplication::onRestartAfterErrorRequest));
    _applicationRoot->createRoot(bound(this, &DuzevaApplication::onApplicationRootInitialized));
}

void DuzevaApplication::startApplication(UserInfo* userInfo, ICoreConfig* config, Player* player,
                                         const std::vector<const Class*>& otherConfigs) {
    if (!_applicationRoot) {
        throw Exception("ApplicationRoot is missing! You should have called init() before startApplication() and "
                        "waited to DuzevaApplicationEvent.INITIALIZED!");
    }
    if (_duzevaContext) {
        throw Exception("Context already exist!");
    }
    // Kept for the PLAYER_STOPPED window, which quotes the player's id.
    _userInfo = userInfo;
    _duzevaContext = make<DuzevaContext>(config, userInfo, player);
    _duzevaContext->initialize(otherConfigs);

    // The listeners must be in place before START is dispatched, or a stop or restart request
    // raised while the game starts would go unheard.
    const auto dispatcher = _duzevaContext->dispatcher();
    dispatcher->addEventListener(ExternalAppServiceEvent::STOP_APPLICATION,
                                 bound(this, &DuzevaApplication::onStopApplicationRequest));
    dispatcher->addEventListener(ExternalAppServiceEvent::RESTART_APPLICATION,
                                 bound(this, &DuzevaApplication::onRestartApplicationRequest));
    dispatcher->addEventListener(CoreModelEvent::CORE_INITIALIZED, bound(this, &DuzevaApplication::onCoreInitialized));
    _duzevaContext->dispatch(make<ApplicationEvent>(ApplicationEvent::START));
}

// Without a running game this returns at once and raises no restart signal, so a second call for
// the same game does nothing.
void DuzevaApplication::disposeApplication(bool withRestart) {
    if (!_duzevaContext) {
        return;
    }
    const auto dispatcher = _duzevaContext->dispatcher();
    dispatcher->removeEventListener(ExternalAppServiceEvent::STOP_APPLICATION,
                                    bound(this, &DuzevaApplication::onStopApplicationRequest));
    dispatcher->removeEventListener(ExternalAppServiceEvent::RESTART_APPLICATION,
                                    bound(this, &DuzevaApplication::onRestartApplicationRequest));
    StaticContext::setDefinitions(nullptr);
    CYConditions::clear();
    // The member is emptied before destroy runs, so whatever is called meanwhile finds context()
    // null, and an uncaught error is not reported to a context that is going away.
    std::exchange(_duzevaContext, nullptr)->destroy();
    _diposed = true;
    _isStopping = false;
    _isRestarting = false;
    // The timer must not outlive its game: if the next game asked for a restart of its own, a
    // leftover timer would find _isRestarting set again and cut that wait short.
    core::TimeUtils::clearTimeout(std::exchange(_restartTimerId, -1));
    // Raised last, when the context is gone and the flags are reset, so a listener may call
    // startApplication straight away without meeting the "already exist" exception.
    if (withRestart) {
        onRestartRequest.dispatch(false);
    }
}

// Starts two waits, the timer and the connection's answer, which both end in restartWhenAnswered.
// Further requests during the wait are dropped, so they neither extend it nor start a second
// timer.
void DuzevaApplication::onRestartApplicationRequest() {
    if (std::exchange(_isRestarting, true)) {
        return;
    }
    _restartTimerId =
        core::TimeUtils::setTimeout(bound(this, &DuzevaApplication::restartWhenAnswered), RESTART_WAIT_MS);
    if (const auto connection = _duzevaContext->applicationContext()->getService<IConnectionService>()) {
        connection->sendAllTasksThen(bound(this, &DuzevaApplication::restartOnNextFrame));
    } else {
        // With no connection there is nothing to wait for, but the event is still being dispatched
        // by the context, so the end is put off to the next frame here too.
        restartOnNextFrame();
    }
}

void DuzevaApplication::restartOnNextFrame() {
    // The answer comes in the middle of the connection's work, which the game's end would pull away under it.
    core::TimeUtils::onNextFrame(bound(this, &DuzevaApplication::restartWhenAnswered));
}

// The first caller takes the flag and ends the game. If the answer comes after 2 seconds, the game
// is disposed one frame later and the timer is cleared; if none comes, the timer does it after 10.
void DuzevaApplication::restartWhenAnswered() {
    if (std::exchange(_isRestarting, false)) {
        disposeApplication(true);
    }
}

// Each request shows its error, but only the first schedules the end: two errors in one frame give
// two messages and one disposal.
void DuzevaApplication::onStopApplicationRequest(ExternalAppServiceEvent* event) {
    if (const auto serverError = as<core::ErrorMessage>(event->error)) {
        showServerError(*serverError);
    } else {
        showRuntimeError(event->error);
    }
    // Whoever reported the error is still at work in this game.
    if (!std::exchange(_isStopping, true)) {
        core::TimeUtils::onNextFrame(bound(this, &DuzevaApplication::disposeStoppedGame));
    }
}

void DuzevaApplication::disposeStoppedGame() {
    // The flag is down if a restart disposed of the game between the request and this frame.
    // Without this check, a game started since then would be ended in its place.
    if (_isStopping) {
        disposeApplication(false);
    }
}

void DuzevaApplication::onUncaughtError(const Value& error) {
    // A later game counts as disposed until its CORE_INITIALIZED event, so its uncaught errors are
    // not reported before then even though the context exists.
    if (!_diposed && _duzevaContext) {
        _duzevaContext->reportError(ErrorType::FATAL, error);
    }
}

void DuzevaApplication::showServerError(const core::ErrorMessage& error) {
    // Empty in production, so that the notices below show their localized text alone; elsewhere
    // the error's full text is appended.
    const std::string details = Config::PRODUCTION ? "" : error.toString();
    const std::string serverMessage = text::orNull(error.message);
    const auto inform = [&](MessageType type, const char* titleKey, const std::string& message,
                            const std::optional<std::string>& button) {
        _logger->info("{0}", {error.getError()});
        _applicationRoot->showInfoMessage(type, localized(titleKey), message, button);
    };

    if (const auto notice = std::ranges::find(NOTICES, error.code, &Notice::code); notice != NOTICES.end()) {
        inform(MessageType::TYPE_INFO, notice->titleKey, localized(notice->messageKey) + details, localized(RELOAD));
    } else if (error.code == CLIENT_TOO_OLD) {
        inform(MessageType::TYPE_UPDATE_APPLICATION, UPDATE_NEEDED, serverMessage, localized(UPDATE));
    } else if (error.code == PLAYER_STOPPED) {
        // For player 42 the server's text is followed by a blank line, then [PlayerID: 42] and, on
        // a line of its own, #3005. No button label is passed with it.
        const auto message = fmt::format("{}\n\n[PlayerID: {}]\n#{}", serverMessage, _userInfo->playerId(), error.code);
        inform(MessageType::TYPE_UPDATE_APPLICATION, UPDATE_NEEDED, message, std::nullopt);
    } else {
        const Value cause = error.getError();
        showCrash(SERVER_ERROR, Config::PRODUCTION ? getRandomErrorMessage() : details, cause, cause);
    }
}

void DuzevaApplication::showRuntimeError(const Value& error) {
    const auto stackTrace = core::AbstractError::getStackTrace(error);
    const std::string message = Config::PRODUCTION
                                    ? getRandomErrorMessage()
                                    : core::AbstractError::message(error) + "\n" + stackTrace.value_or("");
    // An error without a stack trace gets the current one appended after "AS: ", so that the log
    // entry still tells where it was handled.
    const std::string logged = core::AbstractError::toString(error) + (stackTrace ? "" : "AS: " + currentCallStack());
    showCrash(RUNTIME_ERROR, message, logged, error);
    // The station stays on show behind the window, frozen.
    if (const auto station = StationView::getInstance()) {
        station->setStationEnabled(false);
    }
}

void DuzevaApplication::showCrash(const char* titleKey, const std::string& message, const Value& logged,
                                  const Value& cause) {
    std::string title = localized(titleKey);
    // The fatal entry is written before the window opens because its id becomes part of the title,
    // as in "Title [id]". When the logger gives no id, the title stays as it is.
    if (const auto entryId = _logger->fatal("Crash! {0}", {logged}, cause)) {
        title += " [" + *entryId + "]";
    }
    _applicationRoot->showErrorMessage(title, message, localized(RELOAD));
}

} // namespace duzeva::game
