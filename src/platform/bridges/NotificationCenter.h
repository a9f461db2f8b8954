#pragma once

#include "host/Component.h"
#include "platform/bridges/NativeSdks.h"

namespace duzeva::platform {

/// Tells, without repeats, whether the application is in the foreground.
class NotificationCenterBehaviour final : public host::Component {
public:
    void Start(const Callback<bool>& onAppForegroundStateChanged);

    void onFocus(bool hasFocus);
    void onPause(bool paused) override { onFocus(!paused); }
    void onQuit() override { onFocus(false); }

private:
    bool _hasFocus = true;
    Callback<bool> _onAppForegroundStateChanged;
};

/// Sets up the device's notifications, and reports those that arrive or are opened.
class NotificationCenter final : public virtual Object {
public:
    using Listener = Callback<NotificationInfo>;

    explicit NotificationCenter(INotificationsSdk* sdk) : _sdk(sdk) {}

    /// Each listener may be null. When the device refuses, the center stays inert.
    void Initialize(bool initDefaultChannel, const Listener& onNotificationReceived,
                    const Listener& onNotificationClicked, const Callback<bool>& onAppForegroundStateChanged);
    bool CanUseDefaultChannel() const { return _canUseDefaultChannel; }
    void CancelAllNotifications();
    bool AreNotificationsEnabled() const { return _sdk->areNotificationsEnabled(); }
    void AskForNotificationsPermissionRespectfully() { _sdk->askForPermission(); }

private:
    void HandleClickedNotification();
    void OnAppForegroundStateChanged(bool isInForeground);
    void OnAndroidNotificationReceived(const NotificationInfo& notification);
    void OnPushMessage(const INotificationsSdk::PushMessage& message);

    Ref<INotificationsSdk> _sdk;
    bool _isInitialized = false;
    bool _canUseDefaultChannel = false;
    Listener _onNotificationReceived;
    Listener _onNotificationClicked;
    Callback<bool> _onAppForegroundStateChanged;
    Weak<NotificationCenterBehaviour> _behaviour;
};

} // namespace duzeva::platform
