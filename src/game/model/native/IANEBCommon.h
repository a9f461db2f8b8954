#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// The device's settings for the application.
class IANEBCommon : public virtual Object {
public:
    virtual bool isRemoteNotificationsEnabled() const = 0;
    virtual bool canOpenSettings() const = 0;
    virtual void openSettings() = 0;
};

} // namespace duzeva::game
