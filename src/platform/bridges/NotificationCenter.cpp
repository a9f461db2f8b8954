/*
 * The listeners are stored first, then the SDK is started, and only when that succeeds are a focus
 * component and the SDK's events hooked up. Focus changes reach that component from the host, pass
 * its filter for repeats, and arrive at OnAppForegroundStateChanged, which looks for an opened
 * notification before it tells the outer listener. Arriving notifications are cleared from the
 * display if they have an id and are then handed on, while push messages are just printed to the
 * console.
 */
#include "platform/bridges/NotificationCenter.h"

#include "host/Console.h"
#include "host/FrameLoop.h"

namespace duzeva::platform {

namespace {

constexpr int DEFAULT_IMPORTANCE = 3;

void print(const std::string& line) {
    host::console().write(host::Severity::Info, line);
}

} // namespace

void NotificationCenterBehaviour::Start(const Callback<bool>& onAppForegroundStateChanged) {
    // Focus is assumed from the start, so a first onFocus(true) counts as a repeat and the first
    // change reported is a loss.
    _hasFocus = true;
    _onAppForegroundStateChanged = onAppForegroundStateChanged;
}

void NotificationCenterBehaviour::onFocus(bool hasFocus) {
    // std::exchange stores the new state and yields the old one, so the state is up to date before
    // the callback runs. A pause followed by a quit gives onFocus(false) twice, and the second is
    // dropped.
    if (std::exchange(_hasFocus, hasFocus) != hasFocus) {
        _onAppForegroundStateChanged(hasFocus);
    }
}

void NotificationCenter::Initialize(bool initDefaultChannel, const Listener& onNotificationReceived,
                                    const Listener& onNotificationClicked,
                                    const Callback<bool>& onAppForegroundStateChanged) {
    _onNotificationReceived = onNotificationReceived;
    _onNotificationClicked = onNotificationClicked;
    _onAppForegroundStateChanged = onAppForegroundStateChanged;
    _canUseDefaultChannel = initDefaultChannel;
    _isInitialized = _sdk->initialize();
    if (!_isInitialized) {
        return;
    }

    // A component that is still alive from an earlier call is started again instead of a second
    // one being added.
    if (!_behaviour) {
        const auto behaviour = make<NotificationCenterBehaviour>();
        host::loop().add(behaviour);
        _behaviour = behaviour;
    }
    _behaviour->Start(bound(this, &NotificationCenter::OnAppForegroundStateChanged));
    if (initDefaultChannel) {
        _sdk->registerChannel({"default", "Default", "Default Channel", DEFAULT_IMPORTANCE});
    }
    _sdk->onNotification.add(bound(this, &NotificationCenter::OnAndroidNotificationReceived));
    _sdk->onPushMessage.add(bound(this, &NotificationCenter::OnPushMessage));
    // Start assumes focus, so no foreground change would announce a notification that launched the
    // application; it is looked for here instead.
    HandleClickedNotification();
}

void NotificationCenter::CancelAllNotifications() {
    if (_isInitialized) {
        _sdk->cancelAllScheduled();
        _sdk->cancelAllDisplayed();
    }
}

void NotificationCenter::HandleClickedNotification() {
    const auto notification = _sdk->openedFrom();
    if (notification && _onNotificationClicked) {
        _onNotificationClicked(*notification);
    }
}

void NotificationCenter::OnAppForegroundStateChanged(bool isInForeground) {
    if (isInForeground) {
        HandleClickedNotification();
    }
    if (_onAppForegroundStateChanged) {
        _onAppForegroundStateChanged(isInForeground);
    }
}

void NotificationCenter::OnAndroidNotificationReceived(const NotificationInfo& notification) {
    if (notification.Id) {
        _sdk->cancelDisplayed(*notification.Id);
    }
    if (_onNotificationReceived) {
        _onNotificationReceived(notification);
    }
}

void NotificationCenter::OnPushMessage(const INotificationsSdk::PushMessage& message) {
    print(message.id);
    if (message.data.empty()) {
        print("No data in message");
    }
    for (const auto& [key, value] : message.data) {
        print("Data: " + key + "=" + value);
    }
}

} // namespace duzeva::platform
