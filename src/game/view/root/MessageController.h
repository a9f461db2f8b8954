#pragma once

#include "core/signals/Signal.h"
#include "game/view/root/RootViewController.h"
#include "ui/base/ControlInterfaces.h"

#include <optional>

namespace duzeva::ui {
class Button;
} // namespace duzeva::ui

namespace duzeva::game {

/// Why the game has stopped.
enum class MessageType { TYPE_INFO, TYPE_ERROR, TYPE_UPDATE_APPLICATION };

/// The owner of a message window.
class IMessageControllerDelegate : public virtual Object {
public:
    /// The player has confirmed a message of that type. The window does not hide itself.
    core::Signal1<MessageType> onMessageOKTrigger;
};

/// The window that tells the player why the game has stopped.
class MessageController final : public RootViewController {
public:
    static void describe(ClassBuilder<MessageController>& c);

    explicit MessageController(IMessageControllerDelegate* delegate) : _delegate(delegate) {}

    void created() override;

    /// Without a label there is no button, and no way on.
    void showMessage(MessageType type, const std::string& title, const std::string& message,
                     const std::optional<std::string>& btnLabel);

private:
    void onConfirm() { _delegate->onMessageOKTrigger.dispatch(_messageType); }

    Ref<ui::IHaveText> lblTitle;
    Ref<ui::IHaveText> lblMessage;
    Ref<ui::Button> btnConfirm;

    Weak<IMessageControllerDelegate> _delegate;
    MessageType _messageType = MessageType::TYPE_INFO;
};

} // namespace duzeva::game
