#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Writes durations, given in whole seconds, for the player to read. Nothing is ever rounded up.
namespace duzeva::game::TimeFormatUtil {

/// "01:01:01". The hours do not wrap at a day, and a negative duration counts as 0.
std::string formatTime(int seconds);

/// The two largest units, or the minutes alone: "2d 5h", "3h 7m", "45m". Seconds never show.
std::string formatLifeTime(int seconds, std::string_view day, std::string_view hour, std::string_view minute,
                           std::string_view second = {});
/// `formatLifeTime` with the letters d, h and m, and with the units of the player's language.
std::string formatFlagLifeTime(int seconds);
std::string formattedEndsInTime(int seconds);

/// For offers: like a clock up to one day, and in days and hours beyond.
std::string formatSOTime(int seconds);

/// Writes the seconds, minutes and hours, and with `useDays` the days, to the start of `result`, which grows to fit.
void formatTimeToArray(int seconds, std::vector<int>& result, bool useDays = false);

/// `time` is in milliseconds since 1970-01-01 00:00 UTC.
std::string localizedDateTimeFormat(double time, const std::string& localeIdName);

} // namespace duzeva::game::TimeFormatUtil
