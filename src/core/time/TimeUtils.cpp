#include "core/time/TimeUtils.h"

#include "core/time/IdTimer.h"
#include "host/Clock.h"
#include "host/FrameLoop.h"

#include <utility>
#include <vector>

namespace duzeva::core::TimeUtils {
namespace {

bool isTickerRunning = false;
/// The pump's turns that found nothing to call.
std::uint64_t idleTickerRuns = 0;

std::vector<Callback<>>& nextFrameCallbacks() {
    static std::vector<Callback<>> callbacks;
    return callbacks;
}

std::vector<Callback<>>& resetCallbacks() {
    static std::vector<Callback<>> callbacks;
    return callbacks;
}

/// Makes as many calls as were waiting, so a callback that queues itself again cannot hold up the frame.
void onNextFrameTicker() {
    auto& callbacks = nextFrameCallbacks();
    if (callbacks.empty()) {
        ++idleTickerRuns;
    }
    for (std::size_t left = callbacks.size(); left > 0 && !callbacks.empty(); --left) {
        const Callback<> callback = callbacks.back();
        callbacks.pop_back();
        callback();
    }
}

} // namespace

int setTimeout(const Callback<>& callback, int delayMs) {
    return IdTimer::setTimeout(callback, delayMs);
}

int setInterval(const Callback<>& callback, int delayMs) {
    return IdTimer::setInterval(callback, delayMs);
}

void clearTimeout(int id) {
    IdTimer::clearTimeout(id);
}

void clearInterval(int id) {
    IdTimer::clearInterval(id);
}

void onNextFrame(const Callback<>& callback) {
    if (!isTickerRunning) {
        isTickerRunning = true;
        // It runs in every frame from now on, but needs one only while calls wait, which ask for it here.
        IdTimer::setAsksForFrames(setInterval(unowned(&onNextFrameTicker), 0), false);
    }
    nextFrameCallbacks().push_back(callback);
    host::askFrameWithin(0);
}

void reserveNextFrameCalls(std::size_t calls) {
    nextFrameCallbacks().reserve(calls);
}

std::uint64_t firedCount() {
    return IdTimer::firedCount() - idleTickerRuns;
}

double getNowTime() {
    return host::clock().timestampMs();
}

void onReset(const Callback<>& callback) {
    resetCallbacks().push_back(callback);
}

void reset() {
    IdTimer::killAll();
    for (const Callback<>& callback : std::exchange(resetCallbacks(), {})) {
        callback();
    }
    nextFrameCallbacks().clear();
    isTickerRunning = false;
}

} // namespace duzeva::core::TimeUtils
