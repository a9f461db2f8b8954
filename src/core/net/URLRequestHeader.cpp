#include "core/net/URLRequestHeader.h"

#include "core/platform/Capabilities.h"

namespace duzeva::core {

std::vector<URLRequestHeader> URLRequestHeader::common() {
    std::vector<URLRequestHeader> headers{{X_ACCEPT_FORMAT, "JSON"}};
    const Ref<ICapabilities> capabilities = Capabilities::instance();
    if (capabilities->isAndroid() || capabilities->isIOS()) {
        headers.push_back({QM_PLATFORM, "mobile"});
    }
    return headers;
}

} // namespace duzeva::core
