#include "platform/startup/HostConfiguration.h"

#include "core/log/Logger.h"
#include "core/platform/Capabilities.h"
#include "core/time/AppTimer.h"
#include "game/model/native/ANEStaticContext.h"
#include "host/FrameLoop.h"
#include "host/Window.h"
#include "platform/bridges/HostAlert.h"
#include "platform/bridges/HostApple.h"
#include "platform/bridges/HostAppsFlyer.h"
#include "platform/bridges/HostFacebook.h"
#include "platform/bridges/HostNotifications.h"
#include "platform/bridges/HostTrackingManager.h"
#include "platform/bridges/HostVideoRewards.h"

namespace duzeva::platform {

using game::ANEStaticContext;

namespace {

void installBridges(const NativeSdks& sdks) {
    ANEStaticContext::setAlert(make<HostAlert>());
    if (sdks.attribution) {
        ANEStaticContext::setAppsFlyer(make<HostAppsFlyer>(sdks.attribution));
    }
    if (sdks.notifications) {
        ANEStaticContext::setNotifications(make<HostNotifications>(sdks.notifications));
        ANEStaticContext::notifications()->init();
    }
    if (sdks.socialNetwork) {
        ANEStaticContext::setFacebook(make<HostFacebook>(sdks.socialNetwork));
    }
    if (sdks.appleSignIn) {
        ANEStaticContext::setApple(make<HostApple>());
    }
    if (sdks.trackingPrompt) {
        ANEStaticContext::setTrackingManager(make<HostTrackingManager>());
    }
    ANEStaticContext::facebook()->init();
    if (sdks.rewardedVideo) {
        ANEStaticContext::setVideoRewards(make<HostVideoRewards>(sdks.rewardedVideo));
    }
}

} // namespace

void HostConfiguration::onConstructed() {
    installBridges(NativeSdks::current());
    host::window().setKeepAwake(true);
    host::loop().add(this);
}

void HostConfiguration::onLowMemory() {
    ++_memoryWarningCount;
    const std::int64_t elapsedSeconds = core::AppTimer::getTimer() / 1000;
    if (_lastLoggedMemoryWarningTime + MEMORY_LOG_DELAY >= elapsedSeconds) {
        return;
    }
    _lastLoggedMemoryWarningTime = elapsedSeconds;
    const auto device = core::Capabilities::instance();
    core::Logger::getLogger("HostConfiguration", "memory")
        ->warn("Memory warning - count: {0}, elapsed time: {1}s system memory: {2}GB, graphics memory: {3}GB",
               {_memoryWarningCount, elapsedSeconds, device->systemMemory(), device->graphicsMemory()});
}

} // namespace duzeva::platform
