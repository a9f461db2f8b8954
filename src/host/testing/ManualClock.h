#pragma once

#include "host/Clock.h"

namespace duzeva::host {

/// A clock that moves only when it is told to.
class ManualClock : public Clock {
public:
    /// 2024-01-01 12:00 UTC.
    static constexpr double DEFAULT_TIMESTAMP_MS = 1704110400000.0;

    explicit ManualClock(double timestampMs = DEFAULT_TIMESTAMP_MS) : _timestampMs(timestampMs) {}

    double timestampMs() const override { return _timestampMs; }
    double elapsedMs() const override { return _elapsedMs; }

    /// UTC unless a test sets another offset.
    double utcOffsetMs(double) const override { return _utcOffsetMs; }
    void setUtcOffsetMs(double offsetMs) { _utcOffsetMs = offsetMs; }

    void advance(double milliseconds) {
        _timestampMs += milliseconds;
        _elapsedMs += milliseconds;
    }

    /// Sets the date as a user would: the elapsed time stays.
    void setTimestampMs(double timestampMs) { _timestampMs = timestampMs; }

private:
    double _timestampMs;
    double _elapsedMs = 0;
    double _utcOffsetMs = 0;
};

} // namespace duzeva::host
