/*
 * Checks an address's scheme, then escapes it for the implementation's launchBrowser.
 */
#include "host/System.h"

#include "host/Url.h"

namespace duzeva::host {

bool System::openUrl(const std::string& url) {
    if (!hasScheme(url, "http") && !hasScheme(url, "https")) {
        // A mailto address stops here, unlaunched.
        return false;
    }
    return launchBrowser(escapeUrl(url));
}

} // namespace duzeva::host
