#pragma once

#include "runtime/Callback.h"

// The wall clock and the timers of the UI, which the platform supplies at start-up.
namespace duzeva::ui {

class ITime : public virtual Object {
public:
    /// Milliseconds since 1970-01-01 00:00 UTC.
    virtual double getTimestamp() const = 0;
};

class ITimer : public virtual Object {
public:
    /// Calls `callback` after the delay: once, or again and again.
    virtual void init(const Callback<>& callback, int delayMs, bool repeat) = 0;
};

/// The clock that serves until the platform installs its own.
class LogicTime final : public ITime {
public:
    double getTimestamp() const override;
};

/// The timer that serves until the platform installs its own.
class LogicTimer final : public ITimer {
public:
    void init(const Callback<>& callback, int delayMs, bool repeat) override;
    void stop();

private:
    void execute();

    int _timerId = 0;
    Callback<> _callback;
    bool _repeat = false;
};

/// Holds the installed clock and timer class for the whole process.
class TimeUtils {
public:
    /// `timerClass` implements `ITimer` and has a default constructor. Throws once such a class has been installed.
    static void init(ITime* time, const Class& timerClass);
    /// Goes back to the defaults, for a process that starts the platform more than once.
    static void reset();

    static Ref<ITime> getTime();
    /// Calls `callback` once, on the next frame.
    static Ref<ITimer> onNextFrameTimer(const Callback<>& callback);
};

} // namespace duzeva::ui
