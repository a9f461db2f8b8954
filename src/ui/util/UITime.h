#pragma once

#include "runtime/Callback.h"

#include <vector>

namespace duzeva::ui {

class IUIEngine;

/// A UI framework's frame clock and its one-shot timeouts.
class UITime final : public virtual Object {
public:
    explicit UITime(IUIEngine* engine);

    /// The sum of all frame times so far, rounded.
    int elapsedTimeInMs() const;

    /// Calls `callback` once after the delay, and returns a handle above 0. Timeouts that are due in the same frame
    /// fire newest first.
    int setTimeout(const Callback<>& callback, double delayMs);
    int nextFrame(const Callback<>& callback) { return setTimeout(callback, 0); }
    void clearTimeout(int handle);

    void onUpdate(double frameTimeMs);
    void dispose();

private:
    struct TimeData {
        int handle;
        double delayLeft;
        Callback<> callback;
        bool remove = false;
    };

    Ref<IUIEngine> _engine;
    std::vector<TimeData> _timeouts;
    int _timeoutId = 0;
    double _elapsedTimeInMs = 0;
};

} // namespace duzeva::ui
