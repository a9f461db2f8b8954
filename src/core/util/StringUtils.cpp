/*
 * Looks for one text inside another. Unless told otherwise it lower-cases both first, so "SWORD"
 * is found in "Longsword".
 */
#include "core/util/StringUtils.h"

#include "runtime/Text.h"

namespace duzeva::core::StringUtils {

bool containsString(std::string_view target, std::string_view search, bool ignoreCase) {
    if (ignoreCase) {
        return text::contains(toLocaleLowerCase(target), toLocaleLowerCase(search));
    }
    return text::contains(target, search);
}

std::string toLocaleLowerCase(std::string_view string) {
    return text::toLower(string);
}

} // namespace duzeva::core::StringUtils
