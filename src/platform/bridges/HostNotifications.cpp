/*
 * Starts the notification center and then asks for the push token, which is kept and sent on to
 * listeners. Notifications are cancelled at the start and at each return to the foreground.
 */
#include "platform/bridges/HostNotifications.h"

namespace duzeva::platform {

void HostNotifications::init() {
    _notificationCenter->Initialize(true, nullptr, nullptr, bound(this, &HostNotifications::OnForegroundStateChanged));
    _notificationCenter->AskForNotificationsPermissionRespectfully();
    _notificationCenter->CancelAllNotifications();
    _sdk->requestPushToken(bound(this, &HostNotifications::onFCMTokenReceived));
}

void HostNotifications::addOnFCMRegistrationId(Callback<const std::string&> callback) {
    if (_fcmToken) {
        callback(*_fcmToken);
    }
    _onFCMRegistrationId.add(callback);
}

void HostNotifications::onSendRegistrationId(const std::string& providerName, const std::string& registrationId) {
    if (providerName == FCM_PROVIDER_NAME) {
        // Stored before the dispatch, so that a listener that calls getFCMToken() already gets the
        // new token.
        _fcmToken = registrationId;
        _onFCMRegistrationId.dispatch(registrationId);
    }
}

void HostNotifications::OnForegroundStateChanged(bool isInForeground) {
    if (isInForeground) {
        _notificationCenter->CancelAllNotifications();
    }
}

} // namespace duzeva::platform
