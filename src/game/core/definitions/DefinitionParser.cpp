/*
 * Maps the column names of a header row to positions, then reads the cells of other rows by name.
 * The getters all reach the row through `cell`, directly or by way of another getter, and differ
 * in how they treat an absent cell, an empty one and the text "null".
 */
#include "game/core/definitions/DefinitionParser.h"

#include "core/util/ReflectUtil.h"
#include "runtime/Json.h"
#include "runtime/Text.h"

namespace duzeva::game {
namespace {

constexpr std::string_view NO_VALUE = "null";

} // namespace

DefinitionParser::DefinitionParser(const DefinitionRow& header) {
    for (std::size_t index = 0; index < header.size(); ++index) {
        // The key is a copy, so the parser does not depend on the header's text staying alive.
        _indexMap[std::string(header[index])] = index;
    }
}

bool DefinitionParser::hasInMap(std::string_view name) const {
    return _indexMap.contains(name);
}

std::optional<std::string> DefinitionParser::getValueString(const DefinitionRow& row, std::string_view name) const {
    const auto content = cell(row, name);
    if (!content || content == NO_VALUE) {
        return std::nullopt;
    }
    return std::string(*content);
}

std::string DefinitionParser::getText(const DefinitionRow& row, std::string_view name) const {
    return getValueString(row, name).value_or("");
}

int DefinitionParser::getValueInt(const DefinitionRow& row, std::string_view name, int defaultValue) const {
    // An absent cell becomes the empty text, not `NO_VALUE`, so it misses `defaultValue`: with a
    // default of 5, "null" gives 5 and an absent cell gives -1.
    const std::string_view content = cell(row, name).value_or("");
    return content == NO_VALUE ? defaultValue : core::ReflectUtil::stringToInt(content);
}

double DefinitionParser::getValueFloat(const DefinitionRow& row, std::string_view name) const {
    return core::ReflectUtil::stringToFloat(getText(row, name));
}

double DefinitionParser::getTime(const DefinitionRow& row, std::string_view name) const {
    // A cell of "1.5" gives 1500, and NaN stays NaN.
    return getValueFloat(row, name) * 1000;
}

bool DefinitionParser::getValueBoolean(const DefinitionRow& row, std::string_view name) const {
    const auto content = cell(row, name);
    return content == "1" || content == "true";
}

std::vector<std::string> DefinitionParser::getStringArray(const DefinitionRow& row, std::string_view name) const {
    // "null" is not special here: such a cell gives one piece, the text "null".
    const std::string_view content = cell(row, name).value_or("");
    return content.empty() ? std::vector<std::string>() : text::split(content, ",");
}

Value DefinitionParser::getJSONArray(const DefinitionRow& row, std::string_view name) const {
    const std::string_view content = cell(row, name).value_or("");
    // The parsed value is not tested for being a list. A cell of "null" gives a null value, from
    // which `textsOf` makes no texts.
    return content.empty() ? Value::list() : parseJson(content);
}

std::vector<std::string> DefinitionParser::getJSONTexts(const DefinitionRow& row, std::string_view name) const {
    return textsOf(getJSONArray(row, name));
}

Value DefinitionParser::getJSONObject(const DefinitionRow& row, std::string_view name) const {
    const std::string_view content = cell(row, name).value_or("");
    return content.empty() ? Value() : parseJson(content);
}

std::optional<std::string_view> DefinitionParser::cell(const DefinitionRow& row, std::string_view name) const {
    const auto column = _indexMap.find(name);
    // A row may have fewer cells than the header: with three cells, a column at index 3 is absent.
    if (column == _indexMap.end() || column->second >= row.size()) {
        return std::nullopt;
    }
    return row[column->second];
}

std::vector<std::string> textsOf(const Value& list) {
    std::vector<std::string> texts;
    for (const Value& item : list.items()) {
        texts.push_back(item.toText());
    }
    return texts;
}

} // namespace duzeva::game
