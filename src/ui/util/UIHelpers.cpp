/*
 * Stateless conversions for colours, localized texts, number comparison and XML. Colour texts
 * first have "#" turned into "0x", so that one integer parser reads both forms, and colours travel
 * as integers with eight bits for each channel.
 */
#include "ui/util/UIHelpers.h"

#include "runtime/Number.h"
#include "runtime/Text.h"

namespace duzeva::ui {

namespace {

constexpr int CHANNEL_MAX = 0xFF;

std::string withHexPrefix(std::string_view hex) {
    return hex.starts_with('#') ? "0x" + std::string(hex.substr(1)) : std::string(hex);
}

} // namespace

int ColorUtils::parseColorHex(std::string_view hex) {
    return static_cast<int>(parseLeadingInt(withHexPrefix(hex)).value_or(0));
}

double ColorUtils::parseAlpha(std::string_view hex) {
    const std::string number = withHexPrefix(hex);
    // The length alone tells whether there is an alpha byte. "#80FF0000" becomes "0x80FF0000",
    // whose digits "80" give 128 / 255, about 0.5.
    if (number.size() != std::string_view("0xAARRGGBB").size()) {
        return 1;
    }
    return static_cast<double>(parseLeadingInt("0x" + number.substr(2, 2)).value_or(0)) / CHANNEL_MAX;
}

int ColorUtils::fromRGB(double r, double g, double b) {
    // Fractions are rounded down: (1, 0.5, 0) gives 255, 127 and 0, which is 0xFF7F00. Channels
    // are not clamped, so one above 1 would spill into its neighbour's bits.
    return floorToInt(r * CHANNEL_MAX) << 16 | floorToInt(g * CHANNEL_MAX) << 8 | floorToInt(b * CHANNEL_MAX);
}

int ColorUtils::multiply(int first, int second) {
    const auto channel = [=](int shift) {
        // Dividing by 255 makes a full channel neutral: 0x80 with 0xFF stays 0x80, while 0x80 with
        // 0x80 gives 16384 / 255, or 0x40.
        return ((first >> shift & CHANNEL_MAX) * (second >> shift & CHANNEL_MAX) / CHANNEL_MAX) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

std::string LocalizationUtil::replaceSpecials(std::string localizationString, const std::vector<Value>& values) {
    for (const Value& value : values) {
        localizationString = StringUtils::replaceOnce(localizationString, "%s", value.toText());
    }
    return localizationString;
}

std::string StringUtils::replaceOnce(std::string_view text, std::string_view pattern, std::string_view repl) {
    return text::replaceFirst(text, pattern, repl);
}

bool StringUtils::endsWith(std::string_view input, std::string_view suffix) {
    return text::toLower(input).ends_with(text::toLower(suffix));
}

int NumberUtils::sortNumbers(double first, double second) {
    return toInt(first - second);
}

std::map<std::string, std::string> XmlUtils::getAttributes(const Xml& xml) {
    // The map orders attributes by name, so their order in the document is lost.
    return {xml.attributes().begin(), xml.attributes().end()};
}

std::optional<std::string> XmlUtils::getText(const Xml& xmlData, std::optional<std::string_view> elementName) {
    if (!xmlData || !xmlData.isElement()) {
        return std::nullopt;
    }
    const Xml element = elementName ? xmlData.firstElementNamed(*elementName) : xmlData;
    // Covers both a named child that was not found and an element without content, before the
    // first child is read.
    if (!element || !element.firstChild()) {
        return std::nullopt;
    }
    return text::trim(element.firstChild().nodeValue());
}

} // namespace duzeva::ui
