#include "host/Clock.h"

#include <chrono>

namespace duzeva::host {

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

class SystemClock final : public Clock {
public:
    double timestampMs() const override {
        return Milliseconds(std::chrono::system_clock::now().time_since_epoch()).count();
    }

    double elapsedMs() const override { return Milliseconds(std::chrono::steady_clock::now() - _start).count(); }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

} // namespace

Clock& clock() {
    static SystemClock system;
    Clock* installed = findService<Clock>();
    return installed ? *installed : system;
}

} // namespace duzeva::host
