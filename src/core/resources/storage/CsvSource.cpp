#include "core/resources/storage/CsvSource.h"

#include "runtime/Text.h"

#include <algorithm>
#include <cctype>

namespace duzeva::core {
namespace {

constexpr std::size_t MAX_CRC_DIGITS = 8;

/// The CRC-32 that a path carries after the last underscore of its file name, or at the name's start when it has none.
/// Nothing unless it is one to eight hexadecimal digits.
std::optional<std::int32_t> crc32InName(std::string_view path) {
    if (const auto slash = path.rfind('/'); slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
    }
    if (const auto underscore = path.rfind('_'); underscore != std::string_view::npos) {
        path.remove_prefix(underscore + 1);
    }
    const auto runEnd =
        std::ranges::find_if_not(path, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    const std::string_view digits(path.begin(), runEnd);
    if (digits.empty() || digits.size() > MAX_CRC_DIGITS) {
        return std::nullopt;
    }
    constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
    std::uint32_t sum = 0;
    for (const char character : text::toLower(digits)) {
        const std::size_t digit = HEX_DIGITS.find(character);
        if (digit == std::string_view::npos) {
            return std::nullopt;
        }
        sum = sum << 4 | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(sum);
}

} // namespace

CsvSource::CsvSource(std::string_view rawData, bool debug) : _debug(debug) {
    parseCSV(rawData);
}

SourceRecord CsvSource::getData(const std::string& resourceId) const {
    if (_debug) {
        return {resourceId, 0};
    }
    const auto record = _data.find(resourceId);
    if (record == _data.end()) {
        return {};
    }
    if (const auto crc32 = crc32InName(record->second)) {
        return {record->second, *crc32};
    }
    return {record->second, 0,
            "The content list gives no CRC-32 of one to eight hexadecimal digits for " + resourceId + ": " +
                record->second};
}

void CsvSource::parseCSV(std::string_view rawData) {
    for (const std::string& line : text::split(rawData, "\n")) {
        // A list written on another system may end its lines with a carriage return as well.
        const std::string_view record =
            std::string_view(line).substr(0, line.ends_with('\r') ? line.size() - 1 : line.size());
        if (const auto comma = record.find(','); comma != std::string_view::npos) {
            _data[std::string(record.substr(0, comma))] = std::string(record.substr(comma + 1));
        }
    }
}

} // namespace duzeva::core
