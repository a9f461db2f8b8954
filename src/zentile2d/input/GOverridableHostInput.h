#pragma once

#include "zentile2d/input/GHostInputReader.h"

#include <memory>

namespace duzeva::zentile {

/// The input source that an application may replace, for instance to play back input.
class GNativeHostOverridableInput {
public:
    /// The replacement, or the host's own input while there is none.
    static host::Input& BaseInput() { return inputOverride ? *inputOverride : host::input(); }

    /// Whoever sets it also calls its `beginFrame`.
    static inline std::shared_ptr<host::Input> inputOverride;
};

/// Reads whatever `GNativeHostOverridableInput` gives at the time.
class GOverridableHostInput final : public GHostInputReader {
    const host::InputSnapshot& source() const override { return GNativeHostOverridableInput::BaseInput().snapshot(); }
};

} // namespace duzeva::zentile
