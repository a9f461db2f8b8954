#include "platform/startup/HostIAPServiceFactory.h"

#include "billing/IapQPYBase.h"
#include "billing/host/HostInAppPurchase.h"
#include "core/log/Logger.h"
#include "game/core/Config.h"
#include "platform/startup/IAPLoggerAdapter.h"

namespace duzeva::platform {

Ref<billing::IInAppPurchaseService> HostIAPServiceFactory::create(const std::string& qpyApiUrl) {
    if (game::Config::PLATFORM == game::Config::PLATFORM_EDITOR_KEY) {
        return make<billing::DummyIAPService>();
    }
    billing::IapQPYBase::logger() = make<IAPLoggerAdapter>(core::Logger::getLogger("IapQPYBase"));
    return make<billing::HostInAppPurchase>(qpyApiUrl, billing::QPYPaymentSystem::forPlatform(game::Config::PLATFORM));
}

} // namespace duzeva::platform
