/*
 * Reads the host's clock and counts from an origin that the first `getTimer` sets, so that this
 * call returns 0.
 */
#include "core/time/AppTimer.h"

#include "host/Clock.h"
#include "runtime/Number.h"

#include <cmath>
#include <optional>

namespace duzeva::core::AppTimer {
namespace {

std::optional<double> originMs;

} // namespace

std::int64_t getTimer() {
    const double nowMs = getStamp();
    if (!originMs) {
        originMs = nowMs;
    }
    // An origin of 1000.5 and a reading of 1003.0 give 2.
    return toInt64(std::floor(nowMs - *originMs));
}

double getStamp() {
    return host::clock().elapsedMs();
}

void reset() {
    originMs.reset();
}

} // namespace duzeva::core::AppTimer
