#pragma once

#include "ui/util/UISignal.h"

namespace duzeva::ui {

class UIFramework;

/// The two ends of a tween, and the way between them.
struct ValuePoint {
    double start = 0;
    double end = 0;
    double diff = 0;

    /// From the property's current value to `end`.
    static ValuePoint from(Object* target, std::string_view property, double end);
};

/// Animates one described, numeric property of an object over a span of UI time.
class UITween final : public virtual Object {
public:
    /// Maps progress, from 0 to 1, to eased progress. An empty one is linear.
    using Easing = std::function<double(double)>;

    explicit UITween(UIFramework* framework);

    /// A quartic ease-out.
    static double defaultUITween(double progress);

    /// Ignored while the tween runs. A duration of 0 sets the property at once, without `onStop`.
    void start(double targetValue, int durationMs, Easing easing);
    /// Sets the property to the end value and stops.
    void finish();
    /// Leaves the property where it is.
    void stop();
    bool isRunning() const { return _running; }

    Weak<Object> target;
    std::string property;
    Easing transitionFunc = defaultUITween;
    /// Whether the motion is a scroll, as a list's glide after a flick, which each of its steps asks the host to draw
    /// at the display's frame rate.
    bool atDisplayRate = false;
    UISignal0 onStop;

private:
    void updateProgress();

    Ref<UIFramework> _framework;
    bool _running = false;
    double _startTime = 0;
    double _endTime = 0;
    ValuePoint _valuePoint;
};

} // namespace duzeva::ui
