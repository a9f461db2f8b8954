/*
 * Lists are converted in two steps: the first keeps a null as an absent item, so indexes still
 * match the source, and the second drops the absent ones and closes the gaps. A list of "a", null
 * and "b" has three items after the first step and two after the second.
 */
#include "platform/bridges/Tools.h"

namespace duzeva::platform {

std::vector<std::optional<std::string>> Tools::nativeArrayFromArray(const Value& array) {
    std::vector<std::optional<std::string>> strings;
    strings.reserve(array.size());
    for (const Value& item : array.items()) {
        strings.push_back(item.isNull() ? std::nullopt : std::optional(item.toText()));
    }
    return strings;
}

std::vector<std::string> Tools::enumerableFromNativeArray(const std::vector<std::optional<std::string>>& array) {
    std::vector<std::string> strings;
    strings.reserve(array.size());
    for (const auto& item : array) {
        if (item) {
            strings.push_back(*item);
        }
    }
    return strings;
}

std::vector<std::string> Tools::enumerableFromArray(const Value& array) {
    return enumerableFromNativeArray(nativeArrayFromArray(array));
}

} // namespace duzeva::platform
