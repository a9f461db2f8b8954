#pragma once

#include "runtime/Value.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duzeva::game {

/// The cells of one row of the definitions table. They point into the table's text.
using DefinitionRow = std::vector<std::string_view>;

/// Reads the cells of a section's rows by column name. A cell is absent when its row is too short or the header lacks
/// its column, and the text "null" stands for no value.
class DefinitionParser {
public:
    /// Of two columns with one name, the later counts.
    explicit DefinitionParser(const DefinitionRow& header);

    bool hasInMap(std::string_view name) const;

    /// Nothing for "null" and for an absent cell.
    std::optional<std::string> getValueString(const DefinitionRow& row, std::string_view name) const;

    /// Like `getValueString`, for columns where no value and the empty text mean the same.
    std::string getText(const DefinitionRow& row, std::string_view name) const;

    /// `defaultValue` serves only the text "null". Every other cell that is no integer gives -1.
    int getValueInt(const DefinitionRow& row, std::string_view name, int defaultValue = -1) const;

    /// NaN for a cell that is no number. A comma separates thousands.
    double getValueFloat(const DefinitionRow& row, std::string_view name) const;

    /// A cell of seconds, as milliseconds.
    double getTime(const DefinitionRow& row, std::string_view name) const;

    /// True for exactly "1" and "true".
    bool getValueBoolean(const DefinitionRow& row, std::string_view name) const;

    /// The cell split at every comma; no pieces for an empty or absent cell.
    std::vector<std::string> getStringArray(const DefinitionRow& row, std::string_view name) const;

    /// The cell as JSON; an empty list for an empty or absent cell. Broken JSON throws, here and below.
    Value getJSONArray(const DefinitionRow& row, std::string_view name) const;

    /// The items of `getJSONArray` as texts, so that ids may be written as numbers.
    std::vector<std::string> getJSONTexts(const DefinitionRow& row, std::string_view name) const;

    /// The cell as JSON; null for an empty or absent cell.
    Value getJSONObject(const DefinitionRow& row, std::string_view name) const;

private:
    std::optional<std::string_view> cell(const DefinitionRow& row, std::string_view name) const;

    std::map<std::string, std::size_t, std::less<>> _indexMap;
};

/// The text form of each item of a list. Null has no items.
std::vector<std::string> textsOf(const Value& list);

} // namespace duzeva::game
