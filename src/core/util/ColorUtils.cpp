/*
 * Takes two packed colours apart into four bytes each, mixes them pair by pair and packs the
 * results again.
 */
#include "core/util/ColorUtils.h"

#include "runtime/Number.h"

namespace duzeva::core::ColorUtils {

std::uint32_t interpolation(std::uint32_t colorA, std::uint32_t colorB, double ratio) {
    constexpr std::uint32_t CHANNEL_MASK = 0xFF;
    std::uint32_t result = 0;
    for (const int shift : {24, 16, 8, 0}) {
        const double from = (colorA >> shift) & CHANNEL_MASK;
        const double to = (colorB >> shift) & CHANNEL_MASK;
        // Channels of 16 and 32 at a ratio of 0.5 give 24. The mask keeps a result outside 0 to
        // 255 out of the neighbouring channels.
        const int blended = toInt((1 - ratio) * from + ratio * to);
        result |= (static_cast<std::uint32_t>(blended) & CHANNEL_MASK) << shift;
    }
    return result;
}

} // namespace duzeva::core::ColorUtils
