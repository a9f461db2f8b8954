#pragma once

#include "devserver/Seasons.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::devserver {

/// The sample world's calendar: its seasons, and the rows of the definitions table that each season dates. The
/// content tool writes it as "calendar.json"; the stand-in serves the table with every dated row's times set to the
/// occurrence of its season that runs at the server's clock, or else the next one.
class Calendar {
public:
    /// Where a dated row's times go: its row among those of its type, in the table's order, and the columns of its
    /// start and, unless it has only a start, its end.
    struct DatedRow {
        std::string type;
        std::size_t row = 0;
        std::string season;
        std::string startColumn;
        std::string endColumn;
        /// The table gives these columns in milliseconds instead of seconds.
        bool inMilliseconds = false;
    };

    Calendar() = default;
    /// Reads {"seasons": {NAME: season, ...}, "dated": [row, ...]}, each season as `Recurrence::parse` reads it and
    /// each row as `toValue` writes it, its "row" a whole number from 0. Throws an `Exception` that names what is
    /// wrong.
    static Calendar read(const Value& calendar);
    Value toValue() const;

    void addSeason(const std::string& name, const Value& season);
    /// Throws for a season that the calendar lacks.
    void addDatedRow(DatedRow row);

    bool empty() const { return _rows.empty(); }
    const std::map<std::string, Recurrence>& seasons() const { return _seasons; }
    const std::vector<DatedRow>& datedRows() const { return _rows; }

    /// Each dated row's occurrence at `nowMs`, in the order of `datedRows`. It changes only as a season ends or begins.
    std::vector<Occurrence> occurrencesAt(std::int64_t nowMs) const;

    /// The definitions table, with every dated row's times set to their occurrence at `nowMs`. Throws when the table
    /// lacks a dated row or its column.
    std::string date(const std::string& table, std::int64_t nowMs) const;

private:
    std::map<std::string, Value> _written;
    std::map<std::string, Recurrence> _seasons;
    std::vector<DatedRow> _rows;
    /// Each type's dated rows, as indexes into `_rows` in their order, so that dating a table is one look-up a line.
    std::map<std::string, std::vector<std::size_t>> _rowsByType;
};

} // namespace duzeva::devserver
