#pragma once

#include "platform/entry/IAttributionListener.h"

namespace duzeva::platform {

/// The component that runs the game, as the entry component sees it.
class ILogicRootComponent : public virtual IAttributionListener {
public:
    virtual void OnEscapeKeyDown() = 0;
    virtual void OnApplicationStateChanged(bool paused) = 0;
    virtual void OnUncaughtException(const std::string& message, const std::string& stackTrace) = 0;
};

} // namespace duzeva::platform
