/*
 * Sets up the device's services at startup and answers memory warnings afterwards. Construction
 * installs the bridges before the object joins the frame loop. Each later warning shrinks the
 * content cache, while the log is limited to one entry per delay.
 */
#include "platform/startup/HostConfiguration.h"

#include "core/log/Logger.h"
#include "core/platform/Capabilities.h"
#include "core/resources/ResourceCache.h"
#include "core/time/AppTimer.h"
#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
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

/// The share of its size that each cache group keeps after a memory warning.
constexpr double CACHE_SHRINK_FACTOR = 0.75;

void shrinkContentCache() {
    // A warning can come before the content service or its cache exists; there is nothing to
    // shrink then.
    const auto content = game::StaticContext::getContentResourceService();
    if (const auto cache = content ? content->resourceCache() : nullptr) {
        cache->clearAllAndResize(CACHE_SHRINK_FACTOR);
    }
}

void installBridges(const NativeSdks& sdks) {
    ANEStaticContext::setAlert(make<HostAlert>());
    if (sdks.attribution) {
        ANEStaticContext::setAppsFlyer(make<HostAppsFlyer>(sdks.attribution));
    }
    if (sdks.notifications) {
        ANEStaticContext::setNotifications(make<HostNotifications>(sdks.notifications));
        // Goes to the bridge set on the line above, so the order matters, and a device without
        // notifications skips both.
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
    // Stands outside the condition, so whichever bridge the context holds is initialized, and it
    // comes after the setter so that a `HostFacebook` installed above is the one that gets the
    // call.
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
    // Shrinking and counting come before the time check, so they happen for warnings that aren't
    // logged too; the logged count includes those.
    shrinkContentCache();
    ++_memoryWarningCount;
    const std::int64_t elapsedSeconds = core::AppTimer::getTimer() / 1000;
    // The comparison is in whole seconds and includes the limit. After an entry at second 10,
    // warnings up to second 310 are only counted, and one at 311 is logged. The starting value of
    // -300 gives a sum of 0, so a first warning passes from second 1 on.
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
