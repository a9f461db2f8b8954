#pragma once

#include "runtime/Value.h"

#include <cstdint>
#include <string>

namespace duzeva::devserver {

/// The seasons of the seasonal leaderboard: a week each, from Monday 00:00 UTC. Each is {"id", "start_time",
/// "end_time"}, the times in seconds, and its id counts the weeks since 1970.
Value seasonalLeaderboard(std::int64_t nowMs);

/// Fills the section "seasonal_leaderboard" of a player's initial data with the seasons around now, unless it names
/// a current season of its own.
void fillSeasons(const Value& sections, std::int64_t nowMs);

/// A moment in UTC, as a person writes it for `--clock`: "2026-12-30", "2026-12-30 18:00" or "2026-12-30T18:00:30",
/// in milliseconds since 1970. Throws an `Exception` that shows the forms, or says that a year before 1970 is too
/// early.
std::int64_t clockMsOf(const std::string& text);

/// One run of a season, in milliseconds since 1970: from `startMs` up to, and not including, `endMs`.
struct Occurrence {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;

    bool runsAt(std::int64_t nowMs) const { return startMs <= nowMs && nowMs < endMs; }
    bool operator==(const Occurrence&) const = default;
};

/// A season of the sample world that comes back every year or every month, at the same moments of it in UTC.
class Recurrence {
public:
    enum class Every { Year, Month };

    /// A moment of the year or of the month: the month is 1 to 12 and unused in a monthly season, the day 1 to 28
    /// for a monthly season and a real day of a year that is not a leap year otherwise.
    struct Moment {
        unsigned month = 1;
        unsigned day = 1;
        int minutes = 0;

        auto operator<=>(const Moment&) const = default;
    };

    /// Reads {"every": "year", "from": "12-22 00:00", "to": "01-05 09:15"} or {"every": "month", "from": "1 00:00",
    /// "to": "8 00:00"}. A season whose end comes before its start in the year, or the month, ends in the next one.
    /// Throws an `Exception` that says what is wrong.
    static Recurrence parse(const Value& season);

    /// The occurrence that runs at `nowMs`, or else the next one to start.
    Occurrence occurrenceAt(std::int64_t nowMs) const;

    Every every() const { return _every; }
    /// How long each occurrence runs at most, in milliseconds.
    std::int64_t longestMs() const;

private:
    Recurrence(Every every, Moment from, Moment to) : _every(every), _from(from), _to(to) {}
    Occurrence occurrenceFrom(int year, unsigned month) const;

    Every _every;
    Moment _from;
    Moment _to;
};

} // namespace duzeva::devserver
