#pragma once

#include "runtime/Callback.h"

#include <array>
#include <string_view>

namespace duzeva::sound {

/// Moves numeric properties of an object to new values over real time. All tweens share one interval timer, which has
/// nothing to do with those of the 2D engine and the UI.
class Tween final : public virtual Object {
public:
    using Easing = double (*)(double position, double startValue, double change, double duration);

    /// A described property's name, which lasts as long as the program, as a literal does, and its end value.
    struct EndValue {
        std::string_view property;
        double value = 0;
    };
    static constexpr std::size_t MAX_VALUES = 4;

    struct Params {
        /// The end values; the first without a name ends them.
        std::array<EndValue, MAX_VALUES> values{};
        double delayMs = 0;
        /// Not called for a tween that is killed.
        Callback<Tween*> onComplete;
        Value userData;
    };

    static constexpr int TIMER_TIME_MS = 33;

    /// Starts a tween. It takes its start values when its delay is over. One that has ended and that only the spares
    /// hold is made over into it, so that fades that come and go allocate nothing.
    static Ref<Tween> to(Object* object, int durationMs, Params params, Easing easing = easeOutQuad);

    /// Without this, which the application calls once, no tween ever moves. Returns the interval's id.
    static int setupIntervalTimer();
    /// One step of every tween, the newest first.
    static void staticUpdate();
    /// Drops every tween unfinished, for programs that start the client more than once.
    static void reset();
    /// Makes the tweens kept for reuse ahead of need, as a game starts, so that its first fades allocate nothing
    /// either, and keeps as many as `fades` (or `KEPT`, if more) of those that end from then on: running and kept
    /// together, that many fades at once allocate nothing. It never lowers the room. Those kept count as pooled.
    static void reserveSpares(std::size_t fades = KEPT);
    /// Lets go of the tweens kept for reuse, as a game ends, and keeps none of those still running when they end, so
    /// that the next game keeps none of the game's before; the room goes back to `KEPT`.
    static void dropSpares();
    /// How many ended tweens are kept for reuse at most.
    static std::size_t room() { return _room; }
    static double easeOutQuad(double position, double startValue, double change, double duration);

    Tween(Object* object, int durationMs, Params params, Easing easing);

    const Value& userData() const { return _params.userData; }
    void kill();

    /// How many ended tweens are kept for reuse, at least.
    static constexpr std::size_t KEPT = 16;

private:
    static inline std::vector<Ref<Tween>> _tweens;
    static inline std::vector<Ref<Tween>> _spares;
    static inline std::size_t _room = KEPT;

    /// Tells whether the tween is over.
    bool update(std::int64_t timeMs);
    void updateStartValues();
    void write(std::string_view name, double value) const;
    /// The number of end values in the parameters.
    std::size_t valueCount() const;

    Ref<Object> _object;
    int _duration;
    Params _params;
    Easing _easingFunction;
    std::int64_t _startTime;
    std::array<double, MAX_VALUES> _startValues{};
    bool _updated = false;
    bool _isComplete = false;
    /// Whether it may be kept for reuse when it ends.
    bool _isKept = true;
};

} // namespace duzeva::sound
