#pragma once

#include "game/model/native/INotifications.h"
#include "platform/bridges/NotificationCenter.h"

namespace duzeva::platform {

/// Gets the push token, and clears the game's notifications whenever the player is in the game.
class HostNotifications final : public game::INotifications {
public:
    static constexpr const char* FCM_PROVIDER_NAME = "FCM";

    explicit HostNotifications(INotificationsSdk* sdk)
        : _sdk(sdk), _notificationCenter(make<NotificationCenter>(sdk)) {}

    void init() override;
    bool pushNotificationsEnabled() const override { return _notificationCenter->AreNotificationsEnabled(); }
    std::optional<std::string> getFCMToken() const override { return _fcmToken; }
    std::optional<std::string> getNotificationData() const override { return std::nullopt; }
    /// The callback hears a token that is already there at once, and every later one.
    void addOnFCMRegistrationId(Callback<const std::string&> callback) override;
    /// Ignores the ids of other providers.
    void onSendRegistrationId(const std::string& providerName, const std::string& registrationId);

private:
    void onFCMTokenReceived(const std::string& token) { onSendRegistrationId(FCM_PROVIDER_NAME, token); }
    void OnForegroundStateChanged(bool isInForeground);

    Ref<INotificationsSdk> _sdk;
    Ref<NotificationCenter> _notificationCenter;
    std::optional<std::string> _fcmToken;
    core::Signal1<const std::string&> _onFCMRegistrationId;
};

} // namespace duzeva::platform
