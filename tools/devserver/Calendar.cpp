/*
 * Reads a calendar of seasons and dated rows from JSON, writes it back, and puts the seasons'
 * times into the cells of a text table. Seasons have to be added before the rows that name them,
 * because a row with an unknown season is refused. Rows sit in one list in the order they were
 * added, and both the per-type index and the list of occurrences refer to positions in it. Dating
 * a table works out the occurrences first, then rebuilds each line whose type has dated rows and
 * leaves the others as they are.
 */
#include "devserver/Calendar.h"

#include "runtime/Exception.h"
#include "runtime/Json.h"
#include "runtime/Text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace duzeva::devserver {

namespace {

constexpr std::int64_t MS = 1000;
/// The table's separators: a section's header and rows, and a row's cells.
constexpr std::string_view ROWS = "~";
constexpr std::string_view CELLS = "^";

// Integer division drops the part of a second: 1999 gives "1" in seconds and "1999" in
// milliseconds.
std::string cellOf(std::int64_t timeMs, bool inMilliseconds) {
    return std::to_string(inMilliseconds ? timeMs : timeMs / MS);
}

/// The largest row that a double still counts exactly.
constexpr double LARGEST_EXACT_ROW = 9'007'199'254'740'992.0;

/// A dated row's index among the rows of its type: a whole number from 0, or nothing, for a negative number, a
/// fraction, or anything that is no number at all.
std::optional<std::size_t> rowIndexOf(const Value& row) {
    // Integers are handled apart from doubles, so they need no exactness limit, just the sign
    // check.
    if (row.isInteger()) {
        const std::int64_t index = row.asInt64();
        return index >= 0 ? std::optional(static_cast<std::size_t>(index)) : std::nullopt;
    }
    if (!row.isDouble()) {
        return std::nullopt;
    }
    const double index = row.asDouble();
    // Written as a negation so that NaN, which fails every ordered comparison, is refused too. The
    // upper bound also refuses infinity before the cast below. 2.0 passes as row 2, while 2.5
    // differs from its floor and is refused.
    if (!(index >= 0 && index < LARGEST_EXACT_ROW) || std::floor(index) != index) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index);
}

} // namespace

Calendar Calendar::read(const Value& calendar) {
    if (!calendar.isMap() || !calendar["seasons"].isMap() || !calendar["dated"].isList()) {
        throw Exception("a calendar is {\"seasons\": {...}, \"dated\": [...]}");
    }
    Calendar read;
    for (const auto& [name, season] : calendar["seasons"].entries()) {
        read.addSeason(name, season);
    }
    for (const Value& row : calendar["dated"].items()) {
        if (!row["type"].isText() || !row["season"].isText() || !row["start"].isText()) {
            throw Exception("a dated row is {\"type\", \"row\", \"season\", \"start\"} and maybe \"end\" and \"ms\"");
        }
        const std::optional<std::size_t> index = rowIndexOf(row["row"]);
        if (!index) {
            throw Exception(fmt::format("the dated row {} of {} is no row of the table: rows count as whole numbers "
                                        "from 0",
                                        toJson(row["row"]), row["type"].asText()));
        }
        // An "end" that is not text becomes the empty string, which stands for a row with a start
        // alone. "ms" counts just when it equals true.
        read.addDatedRow({.type = row["type"].asText(),
                          .row = *index,
                          .season = row["season"].asText(),
                          .startColumn = row["start"].asText(),
                          .endColumn = row["end"].isText() ? row["end"].asText() : "",
                          .inMilliseconds = row["ms"] == Value(true)});
    }
    return read;
}

Value Calendar::toValue() const {
    const Value seasons = Value::map();
    // The seasons are written from the values that were added, not rebuilt from the parsed
    // recurrences.
    for (const auto& [name, season] : _written) {
        seasons.set(name, season);
    }
    const Value dated = Value::list();
    for (const DatedRow& row : _rows) {
        const Value entry = Value::map({{"type", row.type},
                                        {"row", static_cast<std::int64_t>(row.row)},
                                        {"season", row.season},
                                        {"start", row.startColumn}});
        // "end" and "ms" are left out at their defaults, which is how `read` takes their absence.
        if (!row.endColumn.empty()) {
            entry.set("end", row.endColumn);
        }
        if (row.inMilliseconds) {
            entry.set("ms", true);
        }
        dated.push(entry);
    }
    return Value::map({{"seasons", seasons}, {"dated", dated}});
}

void Calendar::addSeason(const std::string& name, const Value& season) {
    try {
        // Parsing comes first, so a season that fails leaves both maps untouched and they keep the
        // same names. A name added twice replaces the earlier season in both.
        _seasons.insert_or_assign(name, Recurrence::parse(season));
    } catch (const Exception& error) {
        throw Exception(fmt::format("the season \"{}\": {}", name, error.what()));
    }
    _written[name] = season;
}

void Calendar::addDatedRow(DatedRow row) {
    if (!_seasons.contains(row.season)) {
        throw Exception(fmt::format("there is no season \"{}\"", row.season));
    }
    // The size before the push is the index that the new row is about to get: 0 for the first.
    // Swapping these two lines would make every index one too high.
    _rowsByType[row.type].push_back(_rows.size());
    _rows.push_back(std::move(row));
}

std::vector<Occurrence> Calendar::occurrencesAt(std::int64_t nowMs) const {
    std::vector<Occurrence> occurrences;
    for (const DatedRow& row : _rows) {
        // `at` finds its season because `addDatedRow` refused unknown names and no season is ever
        // removed. One entry is pushed per row, even when rows share a season, so that `date` can
        // use the same index for both lists.
        occurrences.push_back(_seasons.at(row.season).occurrenceAt(nowMs));
    }
    return occurrences;
}

// Works on a copy of the table, so a throw part way leaves the caller's text unchanged. A line has
// the form "type:header~row~row~", with "^" between cells.
std::string Calendar::date(const std::string& table, std::int64_t nowMs) const {
    const std::vector<Occurrence> occurrences = occurrencesAt(nowMs);
    std::vector<std::string> lines = text::split(table, "\n");
    for (std::string& line : lines) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const std::string type = line.substr(0, colon);
        const auto dated = _rowsByType.find(type);
        if (dated == _rowsByType.end()) {
            continue;
        }
        // The header and each row, then the empty piece after the last separator.
        std::vector<std::string> parts = text::split(std::string_view(line).substr(colon + 1), ROWS);
        // For "T:id^start~7^0~8^0~" there are four parts, so two rows. The test keeps the unsigned
        // subtraction from wrapping round to a huge count when a line has a single part.
        const std::size_t rowCount = parts.size() >= 2 ? parts.size() - 2 : 0;
        const std::vector<std::string> columns = text::split(parts.front(), CELLS);
        const auto columnIndex = [&](const std::string& column) {
            const auto found = std::ranges::find(columns, column);
            if (found == columns.end()) {
                throw Exception(fmt::format("the table's {} has no column \"{}\"", type, column));
            }
            return static_cast<std::size_t>(found - columns.begin());
        };
        // Each entry splits the row afresh and joins it back before the next one. Two entries for
        // the same row therefore both take effect, and the later wins if they name the same
        // column.
        for (const std::size_t index : dated->second) {
            const DatedRow& row = _rows[index];
            if (row.row >= rowCount) {
                throw Exception(fmt::format("the table's {} has no row {}", type, row.row));
            }
            // The header is part 0, so row 0 of the table is part 1.
            std::vector<std::string> cells = text::split(parts[row.row + 1], CELLS);
            const auto setCell = [&](const std::string& column, std::int64_t timeMs) {
                const std::size_t at = columnIndex(column);
                // The column was found in the header, but this row may have fewer cells than the
                // header.
                if (at >= cells.size()) {
                    throw Exception(fmt::format("the table's {} row {} has no cell \"{}\"", type, row.row, column));
                }
                cells[at] = cellOf(timeMs, row.inMilliseconds);
            };
            setCell(row.startColumn, occurrences[index].startMs);
            if (!row.endColumn.empty()) {
                setCell(row.endColumn, occurrences[index].endMs);
            }
            parts[row.row + 1] = text::join(cells, CELLS);
        }
        line = type + ":" + text::join(parts, ROWS);
    }
    return text::join(lines, "\n");
}

} // namespace duzeva::devserver
