/*
 * Cuts a timestamp into clock fields by flooring to whole units and taking remainders.
 */
#include "core/log/LogUtil.h"

#include "core/util/NumberFormatUtil.h"

#include <cmath>

#include <fmt/core.h>

namespace duzeva::core::LogUtil {

std::string formatLogTime(double timeStampMs) {
    using NumberFormatUtil::padInt;
    const double seconds = std::floor(timeStampMs / 1000);
    const double minutes = std::floor(seconds / 60);
    const double hours = std::floor(minutes / 60);
    // The remainder by 24 drops whole days: 90000000 ms are 25 hours and give "01:00:00:000".
    return fmt::format("{}:{}:{}:{}", padInt(std::fmod(hours, 24), 2), padInt(std::fmod(minutes, 60), 2),
                       padInt(std::fmod(seconds, 60), 2), padInt(std::fmod(timeStampMs, 1000), 3));
}

} // namespace duzeva::core::LogUtil
