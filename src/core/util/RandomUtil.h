#pragma once

#include <cstdint>
#include <string>

/// Whole numbers and ids drawn from the host's random source.
namespace duzeva::core::RandomUtil {

/// From `min` up to but excluding `max`; `min` when the two are equal.
int getRandomInt(int min, int max);

/// From 0 to 2147483646.
std::uint32_t getRandomId();

/// A random id as eight upper-case hexadecimal digits.
std::string generateRandomIntHex();

} // namespace duzeva::core::RandomUtil
