#pragma once

#include "core/platform/ICapabilities.h"

namespace duzeva::core {

/// Portable code's way to the facts about the device.
class Capabilities {
public:
    /// Throws when capabilities are installed already.
    static void init(ICapabilities* capabilities);
    /// Undoes `init`, for programs that start the client more than once.
    static void reset();

    static Ref<ICapabilities> instance();
};

} // namespace duzeva::core
