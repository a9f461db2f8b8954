#pragma once

#include "game/model/native/IANEAlert.h"
#include "game/model/native/IANEAndroidFullScreen.h"
#include "game/model/native/IANEApple.h"
#include "game/model/native/IANEAppsFlyer.h"
#include "game/model/native/IANEBCommon.h"
#include "game/model/native/IANEFacebook.h"
#include "game/model/native/IANEGameCenter.h"
#include "game/model/native/IANETrackingManager.h"
#include "game/model/native/INotifications.h"
#include "game/model/native/IVideoRewardsInterface.h"

namespace duzeva::game {

/// The game's way to the device's own services. No slot is ever null: one that the platform has not filled gets a
/// fallback, which answers that there is no such service.
class ANEStaticContext {
public:
    static Ref<IANEAlert> alert();
    static Ref<IANEAndroidFullScreen> androidFullScreen();
    static Ref<IANEAppsFlyer> appsFlyer();
    static Ref<IANEFacebook> facebook();
    static Ref<IANEApple> apple();
    static Ref<IANETrackingManager> trackingManager();
    static Ref<IANEBCommon> bcommon();
    static Ref<IANEGameCenter> gameCenter();
    static Ref<INotifications> notifications();
    static Ref<IVideoRewardsInterface> videoRewards();

    static void setAlert(IANEAlert* bridge);
    static void setAppsFlyer(IANEAppsFlyer* bridge);
    static void setFacebook(IANEFacebook* bridge);
    static void setApple(IANEApple* bridge);
    static void setBCommon(IANEBCommon* bridge);
    static void setTrackingManager(IANETrackingManager* bridge);
    static void setNotifications(INotifications* bridge);
    static void setVideoRewards(IVideoRewardsInterface* bridge);
    /// Ends the bridges and empties every slot, for programs that start the client more than once.
    static void reset();

    static bool isIOS();
    static bool isAndroid();
};

} // namespace duzeva::game
