#pragma once

#include "host/Services.h"

namespace duzeva::host {

/// The source of all time in the program.
class Clock {
public:
    using Service = Clock;

    virtual ~Clock() = default;

    /// Milliseconds since 1970-01-01 00:00 UTC, with a fraction. Jumps when the user sets the system's time.
    virtual double timestampMs() const = 0;

    /// Milliseconds since the program started. Never runs backwards.
    virtual double elapsedMs() const = 0;

    double elapsedSeconds() const { return elapsedMs() / 1000; }

    /// How far the local time of the user's time zone is ahead of UTC at the moment `atMs` (as `timestampMs` counts),
    /// in milliseconds: negative west of Greenwich, and changing with daylight saving time.
    virtual double utcOffsetMs(double atMs) const = 0;
};

/// The installed clock; the machine's own when none is.
Clock& clock();

} // namespace duzeva::host
