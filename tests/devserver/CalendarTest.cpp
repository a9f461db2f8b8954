#include "devserver/Calendar.h"
#include "devserver/Content.h"
#include "devserver/rules/World.h"
#include "game/core/GameSettingValues.h"
#include "runtime/Exception.h"
#include "runtime/Json.h"

#include <gmock/gmock.h>

#include <fmt/core.h>

#include <chrono>
#include <fstream>
#include <limits>

namespace duzeva::devserver {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr std::int64_t HOUR_MS = 3600 * 1000;
constexpr std::int64_t DAY_MS = 24 * HOUR_MS;

Recurrence season(const char* every, const char* from, const char* to) {
    return Recurrence::parse(Value::map({{"every", every}, {"from", from}, {"to", to}}));
}

TEST(Recurrence, GivesTheRunThatIsOnOrElseTheNextAcrossTheEndOfAYearOrAMonth) {
    struct Case {
        const char* every;
        const char* from;
        const char* to;
        const char* now;
        const char* start;
        const char* end;
    };
    // The end is the first moment outside the season: at 09:14:59 on 5 January the old fair still
    // runs, at 09:15 the answer is already the one of December. Where "to" lies earlier in the
    // year or month than "from", the end falls in the following one.
    const Case cases[] = {
        // A fair over the new year runs on into January, and the next one comes with December.
        {"year", "12-22 00:00", "01-05 09:15", "2026-12-30", "2026-12-22", "2027-01-05T09:15"},
        {"year", "12-22 00:00", "01-05 09:15", "2027-01-05T09:14:59", "2026-12-22", "2027-01-05T09:15"},
        {"year", "12-22 00:00", "01-05 09:15", "2027-01-05T09:15", "2027-12-22", "2028-01-05T09:15"},
        {"year", "03-20 00:00", "05-01 00:00", "2027-01-01", "2027-03-20", "2027-05-01"},
        {"year", "03-20 00:00", "05-01 00:00", "2027-05-01", "2028-03-20", "2028-05-01"},
        // February of a leap year is a day longer, and the season keeps its dates.
        {"year", "02-20 00:00", "03-01 00:00", "2028-02-29T12:00", "2028-02-20", "2028-03-01"},
        {"month", "1 00:00", "8 00:00", "2027-04-01", "2027-04-01", "2027-04-08"},
        {"month", "1 00:00", "8 00:00", "2027-04-08", "2027-05-01", "2027-05-08"},
        // A monthly season that ends in the next month, over the end of a year.
        {"month", "25 12:00", "3 00:00", "2027-12-31", "2027-12-25T12:00", "2028-01-03"},
        {"month", "25 12:00", "3 00:00", "2028-01-02T23:59", "2027-12-25T12:00", "2028-01-03"},
        {"month", "25 12:00", "3 00:00", "2028-01-03", "2028-01-25T12:00", "2028-02-03"},
    };
    for (const Case& test : cases) {
        const Occurrence found = season(test.every, test.from, test.to).occurrenceAt(clockMsOf(test.now));
        EXPECT_EQ(found, (Occurrence{clockMsOf(test.start), clockMsOf(test.end)}))
            << test.every << " " << test.from << " to " << test.to << " at " << test.now;
    }
}

/// Midnight UTC of a day of the proleptic calendar, which may lie before 1970 or before year 0.
std::int64_t midnightMs(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    // clockMsOf() refuses moments before 1970, so the days are counted by std::chrono, whose count
    // is negative there: 31 December 1969 gives -86400000.
    const sys_days midnight{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)};
    return duration_cast<milliseconds>(midnight.time_since_epoch()).count();
}

// The months are counted from year 0 on, so a moment before it must not round toward it.
TEST(Recurrence, AMonthlySeasonComesWithinAMonthAlsoBeforeYearZero) {
    // Counted from year 0, the months before it are negative: December of year -1 is month -1. A
    // division that drops the fraction would put it in year 0, so these cases hold only if the
    // reckoning rounds down.
    const Recurrence monthly = season("month", "1 00:00", "8 00:00");
    const struct {
        int year;
        unsigned month;
        unsigned day;
    } cases[] = {{-26, 12, 30}, {-1, 1, 15}, {-1, 12, 31}, {0, 1, 3}, {1969, 12, 31}};
    for (const auto& [year, month, day] : cases) {
        const std::int64_t now = midnightMs(year, month, day);
        const Occurrence found = monthly.occurrenceAt(now);
        const int nextYear = month == 12 ? year + 1 : year;
        const unsigned nextMonth = month % 12 + 1;
        // The moments are all midnights, so days 1 to 7 lie in the running season, while day 8
        // would already be its end.
        const Occurrence expected =
            day < 8 ? Occurrence{midnightMs(year, month, 1), midnightMs(year, month, 8)}
                    : Occurrence{midnightMs(nextYear, nextMonth, 1), midnightMs(nextYear, nextMonth, 8)};
        EXPECT_EQ(found, expected) << year << "-" << month << "-" << day;
    }
}

TEST(Recurrence, RefusesWhatNoCalendarCanPlaceAndSaysWhy) {
    // Each entry breaks one rule and is paired with the part of the message that names it. A day
    // has to exist in every year or month, so 29 February and the 30th are refused, hour 24 is no
    // time of day, and equal ends would leave the season without a length.
    const std::pair<Value, const char*> cases[] = {
        {Value::map({{"every", "week"}, {"from", "1 00:00"}, {"to", "2 00:00"}}), "not every \"week\""},
        {Value::map({{"every", "year"}, {"from", "1 00:00"}, {"to", "01-02 00:00"}}), "MM-DD HH:MM"},
        {Value::map({{"every", "year"}, {"from", "02-29 00:00"}, {"to", "03-02 00:00"}}), "some years lack"},
        {Value::map({{"every", "month"}, {"from", "30 00:00"}, {"to", "2 00:00"}}), "some months lack"},
        {Value::map({{"every", "month"}, {"from", "3 24:00"}, {"to", "5 00:00"}}), "DD HH:MM"},
        {Value::map({{"every", "year"}, {"from", "06-01 00:00"}, {"to", "06-01 00:00"}}), "never ends"},
        {Value::map({{"every", "year"}, {"from", "06-01 00:00"}}), "\"to\""},
    };
    for (const auto& [written, message] : cases) {
        EXPECT_THAT([&] { Recurrence::parse(written); }, testing::ThrowsMessage<Exception>(HasSubstr(message)))
            << toJson(written);
    }
}

TEST(Clock, ReadsADateOrADateAndTimeInUtcAndRefusesAnythingElse) {
    EXPECT_EQ(clockMsOf("1970-01-02"), DAY_MS);
    // A T or a blank may stand between date and time, and the seconds may be left out: these two
    // values differ by 30 seconds, 30000 ms.
    EXPECT_EQ(clockMsOf("2026-12-30T18:00"), 1798653600000);
    EXPECT_EQ(clockMsOf("2026-12-30 18:00:30"), 1798653630000);
    EXPECT_EQ(clockMsOf("1970-01-01"), 0);
    // The right shape is not enough: month 13, 29 February of the common year 2026 and hour 25
    // name no moment. The trailing Z is refused although the clock is UTC. The message must show a
    // well-formed example.
    for (const char* wrong : {"", "30 December", "2026-13-01", "2026-02-29", "2026-12-30T25:00", "2026-12-30T18:00Z"}) {
        EXPECT_THAT([&] { clockMsOf(wrong); }, testing::ThrowsMessage<Exception>(HasSubstr("2026-12-30T18:00")))
            << wrong;
    }
    // The server's clock counts from 1970, as the client's does.
    for (const char* early : {"-026-12-30", "0000-01-01", "1969-12-31T23:59:59"}) {
        // The last of these misses the clock's zero by one second. In "-026" the sign takes the
        // place of a digit, and the message must still name 1970.
        EXPECT_THAT([&] { clockMsOf(early); }, testing::ThrowsMessage<Exception>(HasSubstr("before 1970"))) << early;
    }
}

/// The sample's calendar, as the content tool built it.
Calendar sampleCalendar() {
    std::ifstream file(fs::path(SERVED_CONTENT) / "calendar.json");
    return Calendar::read(parseJson(std::string(std::istreambuf_iterator<char>(file), {})));
}

TEST(SampleCalendar, EveryDayOfTheYearHasASeasonRunningOrStartingWithinAWeek) {
    const Calendar calendar = sampleCalendar();
    // any_of over no occurrences is false, so an empty calendar would fail at each of the 732 half
    // days of 2028. The assertion ends the test once instead.
    ASSERT_FALSE(calendar.empty());
    // A leap year, from its first day to its last, at the turn of each day and at noon.
    for (std::int64_t now = clockMsOf("2028-01-01"); now < clockMsOf("2029-01-01"); now += DAY_MS / 2) {
        const std::vector<Occurrence> occurrences = calendar.occurrencesAt(now);
        const bool soon = std::ranges::any_of(occurrences, [&](const Occurrence& found) {
            return found.runsAt(now) || found.startMs - now <= 7 * DAY_MS;
        });
        EXPECT_TRUE(soon) << "nothing runs or starts within a week of " << now;
    }
}

TEST(SampleCalendar, NoCountdownLastsLongerThanItsSeasonAndTheWinterFairMeetsTheFreshPlayersClock) {
    const Calendar calendar = sampleCalendar();
    for (std::int64_t now = clockMsOf("2027-01-01"); now < clockMsOf("2028-01-01"); now += DAY_MS) {
        const std::vector<Occurrence> occurrences = calendar.occurrencesAt(now);
        for (std::size_t index = 0; index < occurrences.size(); ++index) {
            const Occurrence& found = occurrences[index];
            // This relies on occurrencesAt() giving one occurrence for each dated row, in the
            // order of datedRows(): the shared index finds the row, and the row names the season.
            const Recurrence& itsSeason = calendar.seasons().at(calendar.datedRows()[index].season);
            // Before the start the whole length is compared, during the run just what is left of
            // it. A season that spans the end of February is a day longer in leap years, so the
            // bound is its longest length.
            EXPECT_LE(found.endMs - std::max(found.startMs, now), itsSeason.longestMs());
            EXPECT_GT(found.endMs, now);
        }
    }
    // The scripts' players start on 5 January 2026 at 09:00, a quarter of an hour before the fair closes.
    const std::int64_t fresh = clockMsOf("2026-01-05T09:00");
    const auto fair =
        std::ranges::find_if(calendar.datedRows(), [](const auto& row) { return row.type == "contractor"; });
    // Stops the test when no contractor is dated, since the end iterator must not be read through
    // below.
    ASSERT_NE(fair, calendar.datedRows().end());
    const Occurrence found = calendar.seasons().at(fair->season).occurrenceAt(fresh);
    EXPECT_TRUE(found.runsAt(fresh));
    EXPECT_EQ(found.endMs, clockMsOf("2026-01-05T09:15"));
}

/// The sample's trains run at twice their speed from the 22nd to the 25th of every month, and the stand-in's rules
/// reckon with the override while it holds, as the client does.
TEST(SampleCalendar, TheStandInsRulesFollowTheOverridesThatHoldAtItsClock) {
    std::int64_t nowMs = clockMsOf("2027-03-21T23:59");
    Content content(SERVED_CONTENT, "");
    content.setClock([&] { return nowMs; });
    const auto world = World::load(content);
    // TRAIN_SPEED is shared by the whole process and keeps the value last put there, so
    // followOverrides() has to run before each read. The last step, on the 25th, also leaves the
    // normal speed behind for tests that run later.
    const auto speed = [&] {
        world->followOverrides(nowMs);
        return game::GameSettingValues::TRAIN_SPEED;
    };
    EXPECT_EQ(speed(), 1);
    nowMs = clockMsOf("2027-03-22");
    EXPECT_EQ(speed(), 2);
    // The override's end is exclusive too: it still holds in the last minute of the 24th and is
    // gone at midnight.
    nowMs = clockMsOf("2027-03-24T23:59");
    EXPECT_EQ(speed(), 2);
    nowMs = clockMsOf("2027-03-25");
    EXPECT_EQ(speed(), 1);
}

/// A content folder whose definitions table holds one seasonal contractor and a goal dated in milliseconds.
class DatedContent : public testing::Test {
protected:
    DatedContent() {
        write("filelists/init.json", R"({"files":[]})");
        write("filelists/core.json", R"({"files":[{"name":"definitions","url":"core/definitions_00000000.bin"}]})");
        // A type's line holds its name, its columns and then its rows, parted by ~, with ^ between
        // cells. The calendar counts rows from 0 by position and not by id: row 1 of contractor is
        // 5^3^0, whose id is 3.
        write("static/core/definitions_00000000.bin",
              "contractor:end_time^id^start_time~0^1^0~5^3^0~\n"
              "achievement_group:id^seasonal_end_timestamp^seasonal_start_timestamp~"
              "5^0^0~\n");
        // Columns are found by name, so it does not matter that end_time stands before start_time
        // in the table. With "ms" the cells are written in milliseconds, without it in seconds.
        write("calendar.json", R"({"seasons": {"fair": {"every": "year", "from": "12-22 00:00", "to": "01-05 09:15"}},
            "dated": [{"type": "contractor", "row": 1, "season": "fair", "start": "start_time", "end": "end_time"},
                      {"type": "achievement_group", "row": 0, "season": "fair", "ms": true,
                       "start": "seasonal_start_timestamp", "end": "seasonal_end_timestamp"}]})");
    }
    // Every test of this process uses the same folder name, so what one test wrote must be gone
    // before the next begins.
    ~DatedContent() override { fs::remove_all(folder); }

    void write(const std::string& path, const std::string& text) const {
        fs::create_directories((folder / path).parent_path());
        std::ofstream(folder / path) << text;
    }

    const fs::path folder = fs::temp_directory_path() / fmt::format("duzeva-calendar-{}", getpid());
    std::int64_t nowMs = clockMsOf("2026-12-30");
};

TEST_F(DatedContent, TheCoreListNamesTheDefinitionsDatedAtTheClockAndAFileListedBeforeASeasonEndsStaysServed) {
    Content content(folder, "http://stand-in");
    content.setClock([this] { return nowMs; });
    const auto listed = [&] { return content.fileList("core")["files"].at(0); };

    const Value first = listed();
    const std::optional<std::string> dated = content.file(first["url"].asText());
    ASSERT_TRUE(dated);
    // Row 1 gets 22 December 2026 00:00 as 1797897600 and 5 January 2027 09:15 as 1799140500,
    // which is 14 days, 9 hours and 15 minutes later. The goal gets the same moments times 1000.
    // Row 0 of contractor is not dated and keeps its zeros.
    EXPECT_EQ(*dated, "contractor:end_time^id^start_time~0^1^0~1799140500^3^1797897600~\n"
                      "achievement_group:id^seasonal_end_timestamp^seasonal_start_timestamp~"
                      "5^1799140500000^1797897600000~\n");
    EXPECT_EQ(content.coreFile("definitions"), *dated);
    EXPECT_NE(first["url"].asText(), "core/definitions_00000000.bin");
    EXPECT_FALSE(content.seasonsMoved());

    nowMs = clockMsOf("2027-01-05T09:15");
    // The change is told once: the first call after the fair's end gives true, the second false. A
    // caller has to act on the true it gets.
    EXPECT_TRUE(content.seasonsMoved());
    EXPECT_FALSE(content.seasonsMoved());
    const Value next = listed();
    EXPECT_NE(next["url"], first["url"]);
    EXPECT_NE(next["crc32"], first["crc32"]);
    // Both dates lie 365 days after the first pair: 1797897600 + 31536000 is 1829433600.
    EXPECT_THAT(*content.file(next["url"].asText()), HasSubstr("~1830676500^3^1829433600~"));
    EXPECT_EQ(content.file(first["url"].asText()), dated) << "A client that read the list a moment ago";
}

// What the calendar dates and the table lacks is told when the stand-in starts, as a season that the calendar lacks is.
TEST_F(DatedContent, ACalendarThatNamesNoRowColumnOrCellOfTheTableIsRefusedAtTheStart) {
    // Rows 0 and 1 exist, so 2 is the first one missing, and 2.0 counts as that whole number. In
    // the last case row 1 has two cells under three columns, so the column is found but its cell
    // is not.
    const struct {
        const char* row;
        const char* start;
        const char* table;
        const char* error;
    } cases[] = {
        {"7", "start_time", "contractor:end_time^id^start_time~0^1^0~5^3^0~\n", "contractor has no row 7"},
        {"2.0", "start_time", "contractor:end_time^id^start_time~0^1^0~5^3^0~\n", "contractor has no row 2"},
        {"1", "opening", "contractor:end_time^id^start_time~0^1^0~5^3^0~\n", "contractor has no column \"opening\""},
        {"1", "start_time", "contractor:end_time^id^start_time~0^1^0~5^3~\n",
         "contractor row 1 has no cell \"start_time\""},
    };
    for (const auto& test : cases) {
        write("static/core/definitions_00000000.bin", test.table);
        write("calendar.json", fmt::format(R"({{"seasons": {{"fair": {{"every": "year", "from": "12-22 00:00",
            "to": "01-05 09:15"}}}}, "dated": [{{"type": "contractor", "row": {}, "season": "fair",
            "start": "{}"}}]}})",
                                           test.row, test.start));
        EXPECT_THAT([&] { Content(folder, "http://stand-in"); },
                    testing::ThrowsMessage<Exception>(AllOf(HasSubstr("calendar.json"), HasSubstr(test.error))))
            << test.row << " " << test.start;
    }
    // The table of the last case is still on disk, but its row 0 has all three cells, so the
    // season is the one thing left to refuse.
    write("calendar.json", R"({"seasons": {}, "dated": [{"type": "contractor", "row": 0, "season": "fair",
        "start": "start_time"}]})");
    EXPECT_THAT([&] { Content(folder, "http://stand-in"); },
                testing::ThrowsMessage<Exception>(HasSubstr("there is no season \"fair\"")));
}

// A row before the first would read and write the table's header, or memory before it.
TEST_F(DatedContent, ARowThatIsNoWholeNumberFromZeroIsRefusedWithItsNumber) {
    // Each as written in the calendar, and as the error names it.
    const std::pair<const char*, const char*> rows[] = {{"-2", "-2"},     {"-1", "-1"},        {"1.5", "1.5"},
                                                        {"-0.5", "-0.5"}, {"1e300", "1e+300"}, {"\"1\"", "\"1\""},
                                                        {"true", "true"}, {"null", "null"}};
    // The row is put in unquoted, so the calendar holds a JSON number, string, true or null as
    // written. 1e300 is whole but far beyond a std::size_t, and -0.5 would become 0 if its
    // fraction were dropped.
    for (const auto& [row, named] : rows) {
        write("calendar.json", fmt::format(R"({{"seasons": {{"fair": {{"every": "year", "from": "12-22 00:00",
            "to": "01-05 09:15"}}}}, "dated": [{{"type": "contractor", "row": {}, "season": "fair",
            "start": "start_time"}}]}})",
                                           row));
        EXPECT_THAT(
            [&] { Content(folder, "http://stand-in"); },
            testing::ThrowsMessage<Exception>(AllOf(HasSubstr(fmt::format("the dated row {} of contractor", named)),
                                                    HasSubstr("whole numbers from 0"))))
            << row;
    }
}

// Rows of several types, each in its own line, dated in one pass: each line takes only its own type's rows.
TEST(Calendar, DatesTheRowsOfEachTypeInTheirOwnLine) {
    Calendar calendar;
    calendar.addSeason("fair", Value::map({{"every", "year"}, {"from", "12-22 00:00"}, {"to", "01-05 09:15"}}));
    calendar.addDatedRow({.type = "b", .row = 1, .season = "fair", .startColumn = "start"});
    calendar.addDatedRow({.type = "a", .row = 0, .season = "fair", .startColumn = "start"});
    calendar.addDatedRow({.type = "b", .row = 0, .season = "fair", .startColumn = "start"});
    // addDatedRow() takes this number, as it has no table to hold it against; date() is what
    // refuses it. Adding one to the largest std::size_t gives 0, so a row shifted past the header
    // before its range is checked would land on the header.
    calendar.addDatedRow(
        {.type = "b", .row = std::numeric_limits<std::size_t>::max(), .season = "fair", .startColumn = "start"});
    const std::string table = "a:id^start~1^0~\nb:id^start~2^0~3^0~\n";
    EXPECT_THAT([&] { calendar.date(table, clockMsOf("2026-12-30")); },
                testing::ThrowsMessage<Exception>(HasSubstr("the table's b has no row")));

    Calendar dated;
    dated.addSeason("fair", Value::map({{"every", "year"}, {"from", "12-22 00:00"}, {"to", "01-05 09:15"}}));
    dated.addDatedRow({.type = "b", .row = 1, .season = "fair", .startColumn = "start"});
    dated.addDatedRow({.type = "a", .row = 0, .season = "fair", .startColumn = "start"});
    // Row 0 of b is not dated and keeps its 0. No end column is named, so the fair's end is
    // written nowhere. The rows were added with b before a, and the table still keeps its own
    // order.
    EXPECT_EQ(dated.date(table, clockMsOf("2026-12-30")), "a:id^start~1^1797897600~\nb:id^start~2^0~3^1797897600~\n");
}

} // namespace
} // namespace duzeva::devserver
