#pragma once

#include "host/Component.h"

#include <cstdint>

namespace duzeva::platform {

/// Installs a bridge for each service that the device has, keeps the screen awake, and frees cached content when
/// memory runs low. It adds itself to the frame loop, which keeps it alive.
class HostConfiguration final : public host::Component {
public:
    /// The least time between two logged memory warnings, in seconds.
    static constexpr int MEMORY_LOG_DELAY = 300;

    void onLowMemory() override;

private:
    void onConstructed() override;

    int _memoryWarningCount = 0;
    std::int64_t _lastLoggedMemoryWarningTime = -MEMORY_LOG_DELAY;
};

} // namespace duzeva::platform
