#pragma once

/// Easing equations: the value at `time` of a run from `begin` to `begin + change` that takes `duration`.
/// A time outside the run extrapolates.
namespace duzeva::game::Equation {

constexpr double linear(double time, double begin, double change, double duration) {
    return change * (time / duration) + begin;
}

constexpr double easeInQuad(double time, double begin, double change, double duration) {
    const double done = time / duration;
    return change * done * done + begin;
}

constexpr double easeOutQuad(double time, double begin, double change, double duration) {
    const double done = time / duration;
    return begin - change * done * (done - 2);
}

constexpr double easeInOutQuad(double time, double begin, double change, double duration) {
    const double halves = time / (duration / 2);
    if (halves < 1) {
        return change / 2 * halves * halves + begin;
    }
    return begin - change / 2 * ((halves - 1) * (halves - 3) - 1);
}

constexpr double easeInCubic(double time, double begin, double change, double duration) {
    const double done = time / duration;
    return change * done * done * done + begin;
}

constexpr double easeOutCubic(double time, double begin, double change, double duration) {
    const double pastEnd = time / duration - 1;
    return change * (pastEnd * pastEnd * pastEnd + 1) + begin;
}

} // namespace duzeva::game::Equation
