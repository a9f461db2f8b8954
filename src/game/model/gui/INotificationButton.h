#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// A button with a badge, as the models see it.
class INotificationButton : public virtual Object {
public:
    virtual void setShowNotification(bool value) = 0;
};

} // namespace duzeva::game
