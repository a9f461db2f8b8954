/*
 * Chooses between a dummy service and the host's purchase service by platform and store address.
 */
#include "platform/startup/HostIAPServiceFactory.h"

#include "billing/IapQPYBase.h"
#include "billing/host/HostInAppPurchase.h"
#include "core/log/Logger.h"
#include "game/core/Config.h"
#include "platform/bridges/DesktopStore.h"
#include "platform/startup/IAPLoggerAdapter.h"

namespace duzeva::platform {

Ref<billing::IInAppPurchaseService> HostIAPServiceFactory::create(const std::string& qpyApiUrl,
                                                                  const std::string& storeUrl) {
    // Stays null outside the editor build, where `storeUrl` is ignored.
    Ref<billing::IStore> store;
    if (game::Config::PLATFORM == game::Config::PLATFORM_EDITOR_KEY) {
        if (storeUrl.empty()) {
            return make<billing::DummyIAPService>();
        }
        store = make<DesktopStore>(storeUrl);
    }
    // This logger is shared by the purchase layer, so it is set before the service is made and can
    // catch messages from its construction. The dummy service returns earlier and leaves it
    // untouched.
    billing::IapQPYBase::logger() = make<IAPLoggerAdapter>(core::Logger::getLogger("IapQPYBase"));
    return make<billing::HostInAppPurchase>(qpyApiUrl, billing::QPYPaymentSystem::forPlatform(game::Config::PLATFORM),
                                            store);
}

} // namespace duzeva::platform
