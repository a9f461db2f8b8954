#pragma once

#include <cstdint>

/// The monotonic clock that durations are measured with. Unlike the timers, it also runs between frames.
namespace duzeva::core::AppTimer {

/// Whole milliseconds since the first call.
std::int64_t getTimer();

/// Milliseconds since the program started.
double getStamp();

/// Makes the next `getTimer` the first again. For tests, which each bring a clock of their own.
void reset();

} // namespace duzeva::core::AppTimer
