#pragma once

#include "core/time/IdTimer.h"
#include "host/Clock.h"
#include "ui/util/TimeUtils.h"

namespace duzeva::platform {

/// The host's wall clock, for the UI framework.
class HostTime final : public ui::ITime {
public:
    double getTimestamp() const override { return host::clock().timestampMs(); }
};

/// A timer of the UI framework that runs on the same pump as all others.
class HostTimer final : public ui::ITimer {
public:
    void init(const Callback<>& callback, int delayMs, bool repeat) override {
        _timer = make<core::IdTimer>(callback, delayMs, repeat);
    }

private:
    Ref<core::IdTimer> _timer;
};

} // namespace duzeva::platform
