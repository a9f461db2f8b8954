#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::billing {
class IInAppPurchaseService;
}

namespace duzeva::platform {

/// Makes the purchase layer of this build.
struct HostIAPServiceFactory {
    /// A layer without a store in the editor build, which the desktop is; else the store's layer, logging through the
    /// game's logger.
    static Ref<billing::IInAppPurchaseService> create(const std::string& qpyApiUrl);
};

} // namespace duzeva::platform
