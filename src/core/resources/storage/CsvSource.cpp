#include "core/resources/storage/CsvSource.h"

#include "runtime/Text.h"

namespace duzeva::core {
namespace {

std::int32_t crc32InName(std::string_view path) {
    if (const auto underscore = path.find('_'); underscore != std::string_view::npos) {
        path.remove_prefix(underscore + 1);
    }
    constexpr std::string_view DIGITS = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uint32_t sum = 0;
    for (const char character : text::toLower(path)) {
        const std::size_t digit = DIGITS.find(character);
        if (digit == std::string_view::npos) {
            break;
        }
        if (digit >= 16) {
            return 0;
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
    return {record->second, crc32InName(record->second)};
}

void CsvSource::parseCSV(std::string_view rawData) {
    for (const std::string& line : text::split(rawData, "\n")) {
        if (const auto comma = line.find(','); comma != std::string::npos) {
            _data[line.substr(0, comma)] = line.substr(comma + 1);
        }
    }
}

} // namespace duzeva::core
