/*
 * Takes the query out of an address and cuts it into pairs at "&" and into key and value at "=". A
 * key without "=" gets an empty value.
 */
#include "core/util/URLUtils.h"

#include "core/util/URLParser.h"
#include "runtime/Encoding.h"
#include "runtime/Text.h"

namespace duzeva::core::URLUtils {

std::map<std::string, std::string> getQueryStringMap(const std::string& url) {
    return parseQueryMap(URLParser(url).query);
}

std::map<std::string, std::string> parseQueryMap(const std::optional<std::string>& query) {
    std::map<std::string, std::string> values;
    if (!query) {
        return values;
    }
    for (const std::string& pair : text::split(*query, "&")) {
        const std::vector<std::string> pieces = text::split(pair, "=");
        // Plus signs are replaced before decoding, so that "1+2%2B3" gives "1 2+3" and keeps its
        // encoded plus.
        const std::string encoded = pieces.size() > 1 ? text::replaceAll(pieces[1], "+", " ") : "";
        values[pieces[0]] = text::toValidUtf8(encoding::percentDecode(encoded));
    }
    return values;
}

} // namespace duzeva::core::URLUtils
