#pragma once

#include "runtime/Callback.h"

#include <map>

namespace duzeva::sound {

/// Moves numeric properties of an object to new values over real time. All tweens share one interval timer, which has
/// nothing to do with those of the 2D engine and the UI.
class Tween final : public virtual Object {
public:
    using Easing = double (*)(double position, double startValue, double change, double duration);

    struct Params {
        /// The end values, by the names of described properties.
        std::map<std::string, double> values;
        double delayMs = 0;
        /// Not called for a tween that is killed.
        Callback<Tween*> onComplete;
        Value userData;
    };

    static constexpr int TIMER_TIME_MS = 33;

    /// Starts a tween. It takes its start values when its delay is over.
    static Ref<Tween> to(Object* object, int durationMs, Params params, Easing easing = easeOutQuad);

    /// Without this, which the application calls once, no tween ever moves. Returns the interval's id.
    static int setupIntervalTimer();
    /// One step of every tween, the newest first.
    static void staticUpdate();
    /// Drops every tween unfinished, for programs that start the client more than once.
    static void reset();
    static double easeOutQuad(double position, double startValue, double change, double duration);

    Tween(Object* object, int durationMs, Params params, Easing easing);

    const Value& userData() const { return _params.userData; }
    void kill();

private:
    static inline std::vector<Ref<Tween>> _tweens;

    /// Tells whether the tween is over.
    bool update(std::int64_t timeMs);
    void updateStartValues();
    void write(const std::string& name, double value) const;

    Ref<Object> _object;
    int _duration;
    Params _params;
    Easing _easingFunction;
    std::int64_t _startTime;
    std::map<std::string, double> _startValues;
    bool _updated = false;
    bool _isComplete = false;
};

} // namespace duzeva::sound
