#pragma once

#include "core/log/ILogger.h"
#include "core/signals/Signal.h"
#include "runtime/Value.h"

#include <vector>

namespace duzeva::core {
class ErrorMessage;
} // namespace duzeva::core

namespace duzeva::game {

class ApplicationRoot;
class DuzevaContext;
class ExternalAppServiceEvent;
class ICoreConfig;
class Player;
class UserInfo;

/// Runs games, one after another, from the first login to the end of the process. When one has to stop, it tells the
/// player why, and asks the platform for a new login once they have confirmed that.
class DuzevaApplication final : public virtual Object {
public:
    /// The native stage must exist.
    DuzevaApplication();

    /// Builds the root UI, and then raises `onInitialized`.
    void init();

    /// `otherConfigs` are the platform's `IConfig` classes. Throws before `init`, and while a game is running.
    void startApplication(UserInfo* userInfo, ICoreConfig* config, Player* player,
                          const std::vector<const Class*>& otherConfigs = {});

    /// Ends the game, if one is running.
    void disposeApplication(bool withRestart = true);

    /// True from the end of a game until the next one's core is up. Uncaught errors are the platform's meanwhile.
    bool diposed() const { return _diposed; }

    /// Null while no game is running.
    const Ref<DuzevaContext>& context() const { return _duzevaContext; }

    core::Signal0 onInitialized;

    /// Carries whether an error is the reason.
    core::Signal1<bool> onRestartRequest;

    /// How long a restart waits for the server at most. A server that takes longer loses what it has not got, as
    /// when the process is ended, rather than hold the player in a game that they have asked to leave.
    static constexpr int RESTART_WAIT_MS = 10'000;

private:
    void onApplicationRootInitialized() { onInitialized.dispatch(); }
    void onCoreInitialized() { _diposed = false; }
    void onRestartApplicationRequest();
    void restartOnNextFrame();
    void restartWhenAnswered();
    void onRestartAfterErrorRequest(bool isError) { onRestartRequest.dispatch(isError); }
    void onStopApplicationRequest(ExternalAppServiceEvent* event);
    void disposeStoppedGame();
    void onUncaughtError(const Value& error);
    void showServerError(const core::ErrorMessage& error);
    void showRuntimeError(const Value& error);

    /// The title shows the id of the log entry, so that the player can quote it.
    void showCrash(const char* titleKey, const std::string& message, const Value& logged, const Value& cause);

    Ref<core::ILogger> _logger;
    Ref<UserInfo> _userInfo;
    Ref<ApplicationRoot> _applicationRoot;
    Ref<DuzevaContext> _duzevaContext;
    bool _diposed = false;
    bool _isStopping = false;
    /// The next game loads what the server holds, so a restart waits until the server has what this one did, or
    /// until `RESTART_WAIT_MS` have passed without an answer.
    bool _isRestarting = false;
    int _restartTimerId = -1;
};

} // namespace duzeva::game
