#pragma once

#include "core/signals/Signal.h"

#include <cstdint>

namespace duzeva::game {

/// Whether the application is in the foreground, and since when.
class IApplicationStage : public virtual Object {
public:
    virtual bool isActive() const = 0;
    /// Carries the new `isActive`.
    virtual core::Signal1<bool>& onActivateChange() = 0;

    /// Readings of `AppTimer`; 0 until it has first happened.
    virtual std::int64_t lastActivateFrameTime() const = 0;
    virtual std::int64_t lastDeactivateFrameTime() const = 0;
};

} // namespace duzeva::game
