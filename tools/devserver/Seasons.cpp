/*
 * Works out in UTC which leaderboard week, or which run of a recurring season, a moment falls
 * into. The weekly part is plain arithmetic on seconds since 1970 and fills a section of a
 * player's initial data. The recurring part has two steps: `parse` checks a written season and
 * keeps its two moments, then `occurrenceAt` lays them on the calendar around the given time and
 * picks a run. `clockMsOf` reads a typed date and time. Nothing is cached, so the same time gives
 * the same answer, and text that doesn't fit throws.
 */
#include "devserver/Seasons.h"

#include "runtime/Exception.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace duzeva::devserver {

namespace {

constexpr std::int64_t WEEK_SECONDS = 7 * 24 * 3600;
/// 1970-01-01 was a Thursday; the first Monday after it came four days later.
constexpr std::int64_t FIRST_MONDAY_SECONDS = 4 * 24 * 3600;

// Week 2869, for instance, starts at 345600 + 2869 * 604800 = 1735516800, Monday 30 December 2024.
// Its end is the start of week 2870, so the weeks leave no gap.
Value season(std::int64_t week) {
    const std::int64_t start = FIRST_MONDAY_SECONDS + week * WEEK_SECONDS;
    return Value::map(
        {{"id", "week-" + std::to_string(week)}, {"start_time", start}, {"end_time", start + WEEK_SECONDS}});
}

} // namespace

Value seasonalLeaderboard(std::int64_t nowMs) {
    const std::int64_t sinceFirstMonday = nowMs / 1000 - FIRST_MONDAY_SECONDS;
    // Integer division rounds towards zero, which would count the first four days of 1970 into
    // week 0; they belong to week -1.
    const std::int64_t week = sinceFirstMonday >= 0 ? sinceFirstMonday / WEEK_SECONDS : -1;
    return Value::map({{"last", season(week - 1)}, {"current", season(week)}, {"next", season(week + 1)}});
}

// Only a `current` that is a map counts as set. Otherwise the whole section is replaced, along
// with any `last` and `next` in it.
void fillSeasons(const Value& sections, std::int64_t nowMs) {
    if (sections["seasonal_leaderboard"]["current"].isMap()) {
        return;
    }
    sections.set("seasonal_leaderboard", seasonalLeaderboard(nowMs));
}

namespace {

constexpr std::int64_t MINUTE_MS = 60'000;
/// The server counts its time from 1970 on, as the client does.
constexpr int FIRST_YEAR = 1970;
constexpr int MONTHS = 12;
// February has this many days even in its shortest years, so a monthly season finds its days in
// every month.
constexpr unsigned LAST_MONTHLY_DAY = 28;

/// "MM-DD HH:MM" for a yearly moment, "DD HH:MM" for a monthly one.
Recurrence::Moment momentOf(const std::string& text, Recurrence::Every every) {
    // A monthly text names no month. January stands in for it, with its 31 days, so that the date
    // check below serves both kinds.
    unsigned month = 1;
    unsigned day = 0;
    int hours = -1;
    int minutes = -1;
    // Catches text after the minutes: "12-22 00:00" fills four fields and "12-22 00:00x" five,
    // which the count below refuses.
    char end = 0;
    const bool yearly = every == Recurrence::Every::Year;
    const int read = yearly ? std::sscanf(text.c_str(), "%2u-%2u %2d:%2d%c", &month, &day, &hours, &minutes, &end)
                            : std::sscanf(text.c_str(), "%2u %2d:%2d%c", &day, &hours, &minutes, &end);
    if (read != (yearly ? 4 : 3) || hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        throw Exception(fmt::format("\"{}\" is no moment of a {}: write it as \"{}\"", text, yearly ? "year" : "month",
                                    yearly ? "MM-DD HH:MM" : "DD HH:MM"));
    }
    // A yearly season comes back on the same day every year, so none begins or ends on 29 February.
    const auto date = std::chrono::year(2025) / std::chrono::month(month) / std::chrono::day(day);
    // Day 29 of a monthly season passes `ok()` as 29 January, so only the limit of 28 turns it
    // down. Day 0 fails `ok()` for both kinds.
    if (!date.ok() || (!yearly && day > LAST_MONTHLY_DAY)) {
        throw Exception(fmt::format("\"{}\" names a day that {} lacks", text, yearly ? "some years" : "some months"));
    }
    return {month, day, hours * 60 + minutes};
}

// The month is the caller's, not the moment's own, because a monthly season's moment holds no real
// month.
std::int64_t msAt(int year, unsigned month, const Recurrence::Moment& moment) {
    using namespace std::chrono;
    const sys_days day{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(moment.day)};
    return duration_cast<milliseconds>(day.time_since_epoch()).count() + moment.minutes * MINUTE_MS;
}

} // namespace

std::int64_t clockMsOf(const std::string& text) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    char separator = 0;
    // How much of the text each form read: the whole of it, or the form does not fit.
    int dateLength = -1;
    // `%n` stores the number of characters read so far and isn't reached once an earlier field
    // fails, so the length then stays -1. "2026-12-30T18:00" gives 10, 16 and -1, and its size is
    // 16, so the form with minutes fits.
    int minuteLength = -1;
    int secondLength = -1;
    std::sscanf(text.c_str(), "%4d-%2u-%2u%n%c%2d:%2d%n:%2d%n", &year, &month, &day, &dateLength, &separator, &hours,
                &minutes, &minuteLength, &seconds, &secondLength);
    const auto length = static_cast<int>(text.size());
    const bool whole = dateLength == length ||
                       ((separator == 'T' || separator == ' ') && (minuteLength == length || secondLength == length));
    const auto date = std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day);
    // `sscanf` also accepts an hour of 99, a minute of -5 or 30 February, so the ranges are
    // checked here.
    if (!whole || !date.ok() || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
        throw Exception(fmt::format("\"{}\" is no date and time in UTC: write 2026-12-30, 2026-12-30T18:00 or "
                                    "2026-12-30T18:00:30",
                                    text));
    }
    if (year < FIRST_YEAR) {
        throw Exception(fmt::format("\"{}\" lies before {}, where the server's clock begins", text, FIRST_YEAR));
    }
    if (minuteLength != length && secondLength != length) {
        hours = minutes = seconds = 0;
    } else if (secondLength != length) {
        seconds = 0;
    }
    using namespace std::chrono;
    const sys_days midnight{date};
    return duration_cast<milliseconds>(midnight.time_since_epoch()).count() +
           ((hours * 60 + minutes) * 60 + seconds) * std::int64_t{1000};
}

Recurrence Recurrence::parse(const Value& season) {
    if (!season.isMap() || !season["every"].isText() || !season["from"].isText() || !season["to"].isText()) {
        throw Exception("a season is {\"every\": \"year\" or \"month\", \"from\": ..., \"to\": ...}");
    }
    const std::string& every = season["every"].asText();
    if (every != "year" && every != "month") {
        throw Exception(fmt::format("a season comes back every \"year\" or every \"month\", not every \"{}\"", every));
    }
    const Every kind = every == "year" ? Every::Year : Every::Month;
    const Moment from = momentOf(season["from"].asText(), kind);
    const Moment to = momentOf(season["to"].asText(), kind);
    const auto within = [kind](const Moment& moment) {
        return kind == Every::Year ? moment : Moment{1, moment.day, moment.minutes};
    };
    // Equal moments would make a run of no length, as `occurrenceFrom` moves the end onward only
    // when it is earlier than the start.
    if (within(from) == within(to)) {
        throw Exception(
            fmt::format("the season from \"{}\" to \"{}\" never ends", season["from"].asText(), season["to"].asText()));
    }
    return {kind, within(from), within(to)};
}

// A yearly season ignores `month`. From 12-22 to 01-05 with year 2026 runs into January 2027; a
// monthly one from day 25 to day 3 that starts in December likewise ends in January of the next
// year.
Occurrence Recurrence::occurrenceFrom(int year, unsigned month) const {
    if (_every == Every::Year) {
        const int endYear = _to < _from ? year + 1 : year;
        return {msAt(year, _from.month, _from), msAt(endYear, _to.month, _to)};
    }
    const bool endsNextMonth = _to < _from;
    const int endYear = endsNextMonth && month == 12 ? year + 1 : year;
    const unsigned endMonth = endsNextMonth ? month % 12 + 1 : month;
    return {msAt(year, month, _from), msAt(endYear, endMonth, _to)};
}

Occurrence Recurrence::occurrenceAt(std::int64_t nowMs) const {
    using namespace std::chrono;
    const year_month_day today{floor<days>(sys_time<milliseconds>(milliseconds(nowMs)))};
    const int year = static_cast<int>(today.year());
    const unsigned month = static_cast<unsigned>(today.month());
    // The one that began last time round may still run; otherwise this time's, or the next, is the one to come.
    std::vector<Occurrence> candidates;
    if (_every == Every::Year) {
        candidates = {occurrenceFrom(year - 1, 1), occurrenceFrom(year, 1), occurrenceFrom(year + 1, 1)};
    } else {
        // The months are counted from year 0, so an index before it must still round down to its year.
        const auto shifted = [&](int months) {
            // For January 2027 and -1 month the index is 2027 * 12 + 0 - 1 = 24323, which is 11
            // within its year, and so December 2026.
            const int index = year * MONTHS + static_cast<int>(month) - 1 + months;
            const int inYear = (index % MONTHS + MONTHS) % MONTHS;
            return occurrenceFrom((index - inYear) / MONTHS, static_cast<unsigned>(inYear) + 1);
        };
        candidates = {shifted(-1), shifted(0), shifted(1)};
    }
    // The candidates are in order of their start, so the first match is the running one or the
    // nearest to come. For 12-22 to 01-05, 2 January finds last year's run and 6 January the one
    // of the coming December. The last candidate starts after `nowMs`, so one is found.
    for (const Occurrence& occurrence : candidates) {
        if (occurrence.runsAt(nowMs) || occurrence.startMs > nowMs) {
            return occurrence;
        }
    }
    return candidates.back();
}

std::int64_t Recurrence::longestMs() const {
    // Four years hold a leap year, and one year every length of month.
    std::int64_t longest = 0;
    // A run that starts in 2027 may end in 2028, so that leap day counts too. A monthly season
    // from day 25 to day 3 lasts 9 days from January but 6 from February 2025; the 9 is what is
    // returned.
    for (int index = 0; index < 4 * 12; ++index) {
        const Occurrence occurrence = occurrenceFrom(2024 + index / 12, static_cast<unsigned>(index % 12) + 1);
        longest = std::max(longest, occurrence.endMs - occurrence.startMs);
    }
    return longest;
}

} // namespace duzeva::devserver
