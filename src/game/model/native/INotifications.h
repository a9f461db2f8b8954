#pragma once

#include "runtime/Callback.h"
#include "runtime/Object.h"

#include <optional>
#include <string>

namespace duzeva::game {

/// Push notifications.
class INotifications : public virtual Object {
public:
    virtual void init() = 0;
    virtual bool pushNotificationsEnabled() const = 0;

    /// The device's push token, once it has one.
    virtual std::optional<std::string> getFCMToken() const = 0;

    /// What the notification that opened the application carried.
    virtual std::optional<std::string> getNotificationData() const = 0;

    /// The callback hears the push token when it arrives.
    virtual void addOnFCMRegistrationId(Callback<const std::string&> callback) = 0;
};

} // namespace duzeva::game
