#include "core/resources/storage/FilelistSource.h"

#include "core/log/ILogger.h"
#include "core/resources/storage/FileTools.h"
#include "core/util/ReflectUtil.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

#include <charconv>
#include <utility>

namespace duzeva::core {
namespace {

/// Nothing for a text that is not one number and nothing more, but for blanks around it, or whose number lies outside
/// 32 bits: only a sum given as 0 switches the check off. The number is decimal, or one to eight hexadecimal digits
/// after "0x".
std::optional<std::int32_t> parseCrc32(const std::string& written) {
    const std::string number = text::trim(written);
    std::string_view unsignedNumber = number;
    const bool negative = unsignedNumber.starts_with('-');
    if (negative || unsignedNumber.starts_with('+')) {
        unsignedNumber.remove_prefix(1);
    }
    if (!unsignedNumber.starts_with("0x") && !unsignedNumber.starts_with("0X")) {
        const std::optional<std::int64_t> sum = parseInt(number);
        if (!sum || !std::in_range<std::int32_t>(*sum)) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(*sum);
    }
    const std::string_view digits = unsignedNumber.substr(2);
    constexpr std::size_t MOST_DIGITS = 8;
    std::uint32_t bits = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
    if (digits.empty() || digits.size() > MOST_DIGITS || error != std::errc() || end != digits.data() + digits.size() ||
        (negative && bits != 0)) {
        return std::nullopt;
    }
    // Hexadecimal digits spell the bits, so they may fill all 32.
    return static_cast<std::int32_t>(bits);
}

} // namespace

void FilelistSource::addFiles(const Value& files, ILogger* logger) {
    for (const Value& file : files.items()) {
        const std::string resourceId = ReflectUtil::getTextField(file, "name");
        // The name becomes a path in the storage, and such a name would lead out of it.
        if (!FileTools::isConfinedPath(resourceId)) {
            logger->warn("File name leads outside the storage, skipped! resourceId: {0}", {resourceId});
            continue;
        }
        const std::string written = ReflectUtil::getTextField(file, "crc32");
        const std::optional<std::int32_t> crc32 = parseCrc32(written);
        if (crc32 == 0) {
            logger->warn("CRC32 is 0! resourceId: {0}", {resourceId});
        }
        const auto sourceUrl = ReflectUtil::getStringField(file, "url");
        addResource(resourceId, sourceUrl, ReflectUtil::getStringField(file, "local_name"), crc32.value_or(0));
        if (!crc32) {
            _records[resourceId].error =
                "The file list gives no 32-bit CRC32 for " + resourceId + ": \"" + written + "\"";
        }
    }
}

void FilelistSource::addResource(const std::string& resourceId, const std::optional<std::string>& sourceUrl,
                                 const std::optional<std::string>&, std::int32_t crc32) {
    _records[resourceId] = {sourceUrl, crc32};
}

std::optional<std::string> FilelistSource::getResource(const std::string& resourceId) const {
    return getData(resourceId).sourceUrl;
}

std::int32_t FilelistSource::getCrc32(const std::string& resourceId) const {
    return getData(resourceId).crc32;
}

SourceRecord FilelistSource::getData(const std::string& resourceId) const {
    const auto record = _records.find(resourceId);
    return record == _records.end() ? SourceRecord() : record->second;
}

} // namespace duzeva::core
