#include "devserver/Seasons.h"

#include <string>

namespace duzeva::devserver {

namespace {

constexpr std::int64_t WEEK_SECONDS = 7 * 24 * 3600;
/// 1970-01-01 was a Thursday; the first Monday after it came four days later.
constexpr std::int64_t FIRST_MONDAY_SECONDS = 4 * 24 * 3600;

Value season(std::int64_t week) {
    const std::int64_t start = FIRST_MONDAY_SECONDS + week * WEEK_SECONDS;
    return Value::map(
        {{"id", "week-" + std::to_string(week)}, {"start_time", start}, {"end_time", start + WEEK_SECONDS}});
}

} // namespace

Value seasonalLeaderboard(std::int64_t nowMs) {
    const std::int64_t sinceFirstMonday = nowMs / 1000 - FIRST_MONDAY_SECONDS;
    const std::int64_t week = sinceFirstMonday >= 0 ? sinceFirstMonday / WEEK_SECONDS : -1;
    return Value::map({{"last", season(week - 1)}, {"current", season(week)}, {"next", season(week + 1)}});
}

void fillSeasons(const Value& sections, std::int64_t nowMs) {
    if (sections["seasonal_leaderboard"]["current"].isMap()) {
        return;
    }
    sections.set("seasonal_leaderboard", seasonalLeaderboard(nowMs));
}

} // namespace duzeva::devserver
