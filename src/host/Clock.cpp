/*
 * Reads the system clock for dates and the steady clock for durations, unless an installed service
 * replaces them.
 */
#include "host/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace duzeva::host {

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

class SystemClock final : public Clock {
public:
    double timestampMs() const override {
        return Milliseconds(std::chrono::system_clock::now().time_since_epoch()).count();
    }

    double elapsedMs() const override { return Milliseconds(std::chrono::steady_clock::now() - _start).count(); }

    double utcOffsetMs(double atMs) const override {
        // Rounding down, not towards zero, keeps moments before 1970 in their own second: -1500 ms
        // becomes -2 s, not -1.
        const auto seconds = static_cast<std::time_t>(std::floor(atMs / 1000));
        std::tm local{};
        if (localtime_r(&seconds, &local) == nullptr) {
            return 0;
        }
        return static_cast<double>(local.tm_gmtoff) * 1000;
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

} // namespace

Clock& clock() {
    static SystemClock system;
    // Looked up anew on each call, so a clock installed later takes over from the fallback.
    Clock* installed = findService<Clock>();
    return installed ? *installed : system;
}

} // namespace duzeva::host
