#include "host/GraphicsDevice.h"

#include <cstring>

namespace duzeva::host {

CornerTints CornerTints::of(std::span<const Vertex> vertices) {
    // The four channels are weighed at once, a corner at a time.
    using Floats4 = float __attribute__((vector_size(16)));
    static_assert(sizeof(Color) == sizeof(Floats4));
    Floats4 most{};
    bool opaque = true;
    for (const Vertex& vertex : vertices) {
        Floats4 color;
        std::memcpy(&color, &vertex.color, sizeof color);
        most = most < color ? color : most;
        opaque = opaque && vertex.color.alpha == 1;
    }
    return {.aboveOne = most[0] > 1 || most[1] > 1 || most[2] > 1 || most[3] > 1, .opaque = opaque};
}

std::uint64_t newCornersName() {
    // The device and its namers belong to the main thread alone.
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace duzeva::host
