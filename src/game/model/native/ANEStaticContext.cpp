/*
 * Keeps one bridge per device service in a single set of slots that lasts as long as the program.
 * A getter puts a fallback into an empty slot and hands out that same object until a setter
 * replaces it or a reset clears it. Platform code therefore has to set its bridges before other
 * code fetches and keeps one, since a reference taken earlier still leads to the fallback.
 */
#include "game/model/native/ANEStaticContext.h"

#include "core/platform/Capabilities.h"
#include "game/model/native/Fallbacks.h"

namespace duzeva::game {

namespace {

struct Slots {
    Ref<IANEAlert> alert;
    Ref<IANEAndroidFullScreen> androidFullScreen;
    Ref<IANEAppsFlyer> appsFlyer;
    Ref<IANEFacebook> facebook;
    Ref<IANEApple> apple;
    Ref<IANETrackingManager> trackingManager;
    Ref<IANEBCommon> bcommon;
    Ref<IANEGameCenter> gameCenter;
    Ref<INotifications> notifications;
    Ref<IVideoRewardsInterface> videoRewards;
};

Slots slots;

// The caller names `Fallback`, while `Bridge` is deduced from the slot. The slot comes by
// reference, so the new object stays in it and the next call returns it instead of making another.
template <class Fallback, class Bridge>
Ref<Bridge> filled(Ref<Bridge>& slot) {
    if (!slot) {
        slot = make<Fallback>();
    }
    return slot;
}

} // namespace

Ref<IANEAlert> ANEStaticContext::alert() {
    return filled<FAKEANEAlert>(slots.alert);
}

Ref<IANEAndroidFullScreen> ANEStaticContext::androidFullScreen() {
    return filled<FAKEANEAndroidFullScreen>(slots.androidFullScreen);
}

Ref<IANEAppsFlyer> ANEStaticContext::appsFlyer() {
    return filled<FAKEANEAppsFlyer>(slots.appsFlyer);
}

Ref<IANEFacebook> ANEStaticContext::facebook() {
    return filled<FAKEANEFacebook>(slots.facebook);
}

Ref<IANEApple> ANEStaticContext::apple() {
    return filled<FAKEANEApple>(slots.apple);
}

Ref<IANETrackingManager> ANEStaticContext::trackingManager() {
    return filled<FAKEANETrackingManager>(slots.trackingManager);
}

Ref<IANEBCommon> ANEStaticContext::bcommon() {
    return filled<FAKEANEBCommon>(slots.bcommon);
}

Ref<IANEGameCenter> ANEStaticContext::gameCenter() {
    return filled<FAKEANEGameCenter>(slots.gameCenter);
}

Ref<INotifications> ANEStaticContext::notifications() {
    return filled<FAKENotifications>(slots.notifications);
}

Ref<IVideoRewardsInterface> ANEStaticContext::videoRewards() {
    return filled<FAKEANEVideoRewards>(slots.videoRewards);
}

// Null empties the slot, and the next `alert()` then puts a fallback there. The other setters work
// the same way.
void ANEStaticContext::setAlert(IANEAlert* bridge) {
    slots.alert = bridge;
}

void ANEStaticContext::setAppsFlyer(IANEAppsFlyer* bridge) {
    slots.appsFlyer = bridge;
}

void ANEStaticContext::setFacebook(IANEFacebook* bridge) {
    slots.facebook = bridge;
}

void ANEStaticContext::setApple(IANEApple* bridge) {
    slots.apple = bridge;
}

void ANEStaticContext::setBCommon(IANEBCommon* bridge) {
    slots.bcommon = bridge;
}

void ANEStaticContext::setTrackingManager(IANETrackingManager* bridge) {
    slots.trackingManager = bridge;
}

void ANEStaticContext::setNotifications(INotifications* bridge) {
    slots.notifications = bridge;
}

void ANEStaticContext::setVideoRewards(IVideoRewardsInterface* bridge) {
    slots.videoRewards = bridge;
}

void ANEStaticContext::reset() {
    // A native service outlives the client, and the callbacks that a bridge gave it keep the bridge, and the service
    // that the bridge holds, alive in a cycle that would still hear the service after the end. The bridges end here.
    const auto end = [](const auto& bridge) {
        // A slot that was neither set nor asked for is still null, because fallbacks are made on
        // demand.
        if (bridge) {
            bridge->unbindAll();
        }
    };
    end(slots.alert);
    end(slots.androidFullScreen);
    end(slots.appsFlyer);
    end(slots.facebook);
    end(slots.apple);
    end(slots.trackingManager);
    end(slots.bcommon);
    end(slots.gameCenter);
    end(slots.notifications);
    end(slots.videoRewards);
    // The slots are emptied last, since a cleared slot no longer leads to the bridge that has to
    // be unbound. A getter called after this makes a new fallback, so a client that starts again
    // has to set its bridges again.
    slots = {};
}

bool ANEStaticContext::isIOS() {
    return core::Capabilities::instance()->isIOS();
}

bool ANEStaticContext::isAndroid() {
    return core::Capabilities::instance()->isAndroid();
}

} // namespace duzeva::game
