/*
 * Turns the game's alert calls into texts and buttons on the overlay's alert, and clears that
 * alert whenever a bridge is made.
 */
#include "platform/bridges/HostAlert.h"

#include "host/overlay/Overlay.h"

namespace duzeva::platform {

namespace {

// An empty label means no button, and its callback is dropped. A label without a callback still
// gives a button, with a null action.
std::optional<host::AlertButton> buttonFor(const std::string& label, const Callback<>& callback) {
    if (label.empty()) {
        return std::nullopt;
    }
    return host::AlertButton{label, callback ? std::function<void()>(callback) : nullptr};
}

} // namespace

HostAlert::HostAlert() {
    host::overlay().alert().clear();
}

bool HostAlert::showAlert(const std::string& title, const std::string& message, const std::string& button1,
                          Callback<> callback1, const std::string& button2, Callback<> callback2) {
    host::overlay().alert().show(title, message, buttonFor(button1, callback1), buttonFor(button2, callback2));
    return true;
}

} // namespace duzeva::platform
