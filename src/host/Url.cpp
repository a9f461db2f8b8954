/*
 * Tests an address for a scheme, ignoring case, and percent-encodes the bytes outside printable
 * ASCII.
 */
#include "host/Url.h"

#include "runtime/Encoding.h"
#include "runtime/Text.h"

namespace duzeva::host {

bool hasScheme(std::string_view url, std::string_view scheme) {
    return url.find("://") == scheme.size() && text::equalsIgnoreCase(url.substr(0, scheme.size()), scheme);
}

std::string escapeUrl(std::string_view url) {
    std::string escaped;
    for (const char character : url) {
        if (character > ' ' && character <= '~') {
            // A '%' passes through as it is, so an address already escaped is not escaped twice.
            escaped += character;
        } else {
            escaped += encoding::percentEncode({&character, 1});
        }
    }
    return escaped;
}

} // namespace duzeva::host
