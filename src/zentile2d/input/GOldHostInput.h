#pragma once

#include "zentile2d/input/GHostInputReader.h"

namespace duzeva::zentile {

/// Reads the host's own input.
class GOldHostInput final : public GHostInputReader {
    const host::InputSnapshot& source() const override { return host::input().snapshot(); }
};

} // namespace duzeva::zentile
