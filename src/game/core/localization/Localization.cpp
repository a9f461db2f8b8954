#include "game/core/localization/Localization.h"

#include "runtime/Text.h"

namespace duzeva::game {

std::string Localization::replaceSpecials(std::string text, const std::vector<Value>& values) {
    for (const Value& value : values) {
        text = text::replaceFirst(text, STRING_REP, value.toText());
    }
    return text;
}

std::string Localization::getString(const std::string& key, const std::vector<Value>& values) const {
    const auto found = _data.find(key);
    if (found == _data.end()) {
        return "[%" + key + "%]";
    }
    return replaceSpecials(found->second, values);
}

void Localization::parseCSV(std::string_view text) {
    for (const std::string& line : text::split(text, "\n")) {
        const std::size_t comma = line.find(',');
        if (comma != std::string::npos) {
            _data[line.substr(0, comma)] = line.substr(comma + 1);
        }
    }
}

} // namespace duzeva::game
