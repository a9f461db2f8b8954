/*
 * Scales a single draw from the host to a whole number, on which both ids are built.
 */
#include "core/util/RandomUtil.h"

#include "host/Random.h"
#include "runtime/Number.h"

#include <limits>

#include <fmt/core.h>

namespace duzeva::core::RandomUtil {

int getRandomInt(int min, int max) {
    // Subtracted as doubles, because from -2000000000 to 2000000000 the span would overflow an
    // int.
    const double span = static_cast<double>(max) - min;
    return static_cast<int>(min + toInt64(host::random().next() * span));
}

std::uint32_t getRandomId() {
    return static_cast<std::uint32_t>(getRandomInt(0, std::numeric_limits<int>::max()));
}

std::string generateRandomIntHex() {
    return fmt::format("{:08X}", getRandomId());
}

} // namespace duzeva::core::RandomUtil
