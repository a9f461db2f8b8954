/*
 * Splits a moment into local calendar fields and prints them in a fixed order; the locale is only
 * stored.
 */
#include "core/util/DateTimeFormatter.h"

#include "runtime/Number.h"
#include "runtime/Text.h"

#include <cmath>
#include <ctime>

#include <fmt/core.h>

namespace duzeva::core {

DateTimeFormatter::DateTimeFormatter(std::string_view locale) : _locale(text::replaceAll(locale, "_", "-")) {}

std::string DateTimeFormatter::format(double epochTimeMs) const {
    // Rounds down so that moments before 1970 stay in their own second: -500 ms becomes -1, not 0.
    const std::time_t seconds = toInt64(std::floor(epochTimeMs / 1000));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) {
        return {};
    }
    // Months count from 0 and years from 1900; `LL` widens the sum, so a huge year can't overflow
    // an `int`.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900LL,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace duzeva::core
