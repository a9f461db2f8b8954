#pragma once

#include "game/view/root/MessageController.h"

namespace duzeva::game {

class RootGUIContext;

/// Switches the screen between the loading progress, the running game, and the message that says why it stopped.
class ApplicationRoot final : public virtual Object {
public:
    static Ref<ApplicationRoot> instance();

    /// Forgets the instance, for programs that start the client more than once.
    static void reset();

    /// Builds the root UI, once in a process, and calls back when it is ready.
    void createRoot(const Callback<>& callBack);

    /// Hides the station, if there is one, behind the loading screen.
    void showProgress(double currentValue, double maxValue);
    /// Takes the loading screen or the message away, and shows the station if there is one.
    void showGame();

    /// As the platform's own alert where there is one, since that works whatever state the game is in.
    void showErrorMessage(const std::string& title, const std::string& message, const std::string& btnLabel);
    void showInfoMessage(MessageType type, const std::string& title, const std::string& message,
                         const std::optional<std::string>& btnLabel);

    void loadAdditionalBitmapFont(const std::string& languageCode, const Callback<>& onComplete);

    /// The player has confirmed a message. Carries whether that was an error.
    core::Signal1<bool> onRestartRequest;

private:
    void onRootContextInitialized();
    void onMessageWindowOKBtnTriggered(MessageType type);
    void nativeAlertCallBack() { onRestartRequest.dispatch(true); }

    Ref<RootGUIContext> _rootUIContext;
    Callback<> _callBack;
};

} // namespace duzeva::game
