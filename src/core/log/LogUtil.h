#pragma once

#include <string>

namespace duzeva::core::LogUtil {

/// The time of day in UTC, as in "01:02:03:004". A fraction of a millisecond is kept.
std::string formatLogTime(double timeStampMs);

} // namespace duzeva::core::LogUtil
