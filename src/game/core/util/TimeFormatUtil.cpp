/*
 * Splits a number of seconds into units and writes them as a clock, as the two largest units or
 * into an array. The formatting functions share Duration for the arithmetic and differ in whether
 * days are split off. Dates take a separate path through one cached formatter per locale.
 */
#include "game/core/util/TimeFormatUtil.h"

#include "core/util/DateTimeFormatter.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"

#include <algorithm>
#include <map>

#include <fmt/core.h>

namespace duzeva::game::TimeFormatUtil {
namespace {

constexpr int MINUTE = 60;
constexpr int HOUR = 60 * MINUTE;
constexpr int DAY = 24 * HOUR;

// Whole units by integer division. 183845 seconds give 2 days, 3 hours, 4 minutes and 5 seconds,
// with totalHours 51.
struct Duration {
    explicit Duration(int total)
        : days(total / DAY),
          totalHours(total / HOUR),
          hours(total % DAY / HOUR),
          minutes(total % HOUR / MINUTE),
          seconds(total % MINUTE) {}

    int days;
    int totalHours;
    int hours;
    int minutes;
    int seconds;
};

} // namespace

std::string formatTime(int seconds) {
    const Duration duration(std::max(seconds, 0));
    return fmt::format("{:02}:{:02}:{:02}", duration.totalHours, duration.minutes, duration.seconds);
}

std::string formatLifeTime(int seconds, std::string_view day, std::string_view hour, std::string_view minute,
                           std::string_view) {
    const Duration duration(seconds);
    if (duration.days >= 1) {
        return fmt::format("{}{} {}{}", duration.days, day, duration.hours, hour);
    }
    if (duration.hours >= 1) {
        return fmt::format("{}{} {}{}", duration.hours, hour, duration.minutes, minute);
    }
    // Under an hour only minutes remain, so 45 seconds read as 0 minutes.
    return fmt::format("{}{}", duration.minutes, minute);
}

std::string formatFlagLifeTime(int seconds) {
    return formatLifeTime(seconds, "d", "h", "m", "s");
}

std::string formattedEndsInTime(int seconds) {
    const auto texts = StaticContext::getLocalization();
    // The unit texts are temporaries that live until this call returns, long enough for the views
    // passed in.
    return formatLifeTime(seconds, texts->getString("TIME01"), texts->getString("TIME02"), texts->getString("TIME03"));
}

std::string formatSOTime(int seconds) {
    // Exactly one day is still a clock, "24:00:00"; one second more gives "1d 0h".
    return seconds > DAY ? formatFlagLifeTime(seconds) : formatTime(seconds);
}

void formatTimeToArray(int seconds, std::vector<int>& result, bool useDays) {
    const Duration duration(std::max(seconds, 0));
    // Only ever grows: without useDays, a fourth element already there keeps its old value.
    result.resize(std::max<std::size_t>(result.size(), useDays ? 4 : 3));
    result[0] = duration.seconds;
    result[1] = duration.minutes;
    result[2] = useDays ? duration.hours : duration.totalHours;
    if (useDays) {
        result[3] = duration.days;
    }
}

std::string localizedDateTimeFormat(double time, const std::string& localeIdName) {
    static std::map<std::string, core::DateTimeFormatter> formatters;
    // try_emplace builds a formatter only for a locale not seen before; later calls reuse it.
    return formatters.try_emplace(localeIdName, localeIdName).first->second.format(time);
}

} // namespace duzeva::game::TimeFormatUtil
