#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::billing {
class IInAppPurchaseService;
}

namespace duzeva::platform {

/// Makes the purchase layer of this build.
struct HostIAPServiceFactory {
    /// The store's layer, logging through the game's logger. The editor build, which the desktop is, has the stand-in
    /// store at `storeUrl`, or a layer without a store when there is none.
    static Ref<billing::IInAppPurchaseService> create(const std::string& qpyApiUrl, const std::string& storeUrl);
};

} // namespace duzeva::platform
