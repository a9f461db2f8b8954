#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::core {
class IStorage;
}

namespace duzeva::billing {
class IInAppPurchaseService;
}

namespace duzeva::game {

/// Where the initial data comes from: steps that run one after another, each a list of URLs asked at once.
using InitialDataSteps = std::vector<std::vector<std::string>>;

/// What the platform has settled before the game starts.
class ICoreConfig : public virtual Object {
public:
    /// True on the first start after an update: local files that the new file lists no longer name are deleted.
    virtual bool clearStorageAfterInitialize() const = 0;
    virtual Ref<core::IStorage> storageCore() const = 0;
    virtual Ref<core::IStorage> storageContent() const = 0;
    virtual Ref<billing::IInAppPurchaseService> inAppPurchase() const = 0;
    virtual const std::string& cdnUrl() const = 0;
    virtual const std::string& cdnFallbackUrl() const = 0;
    virtual const std::string& supportUrl() const = 0;
    virtual const InitialDataSteps& initialDataConfig() const = 0;
    virtual const std::string& clientVersion() const = 0;
    virtual const std::string& platform() const = 0;
    virtual bool isFirstLogin() const = 0;
    virtual const std::string& preloaderImg() const = 0;
};

} // namespace duzeva::game
