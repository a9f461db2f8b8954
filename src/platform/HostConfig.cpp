/*
 * Adds the platform's commands and services to a game's context. `HostDuzeva` hands this class to
 * `startApplication` along with the player and the core configuration.
 */
#include "platform/HostConfig.h"

#include "game/controller/tracking/InitializeTrackingServiceCommand.h"
#include "game/controller/video/VideoRewardCommands.h"
#include "game/core/CoreEvents.h"
#include "game/model/messages/IHtmlView.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IVideoRewardsInterface.h"
#include "game/services/video/DebugVideoRewards.h"
#include "platform/bridges/DesktopVideos.h"
#include "platform/bridges/HostHtmlView.h"
#include "platform/services/HostSocialService.h"

namespace duzeva::platform {

void HostConfig::configure() {
    // Both commands are mapped to the same event, so tracking and rewarded videos are set up only
    // once the core reports that it is initialized.
    context->mapCommand<game::CoreModelEvent, game::InitializeTrackingServiceCommand>(
        game::CoreModelEvent::CORE_INITIALIZED);
    context->mapCommand<game::CoreModelEvent, game::InitializeVideoRewardsInterfaceCommand>(
        game::CoreModelEvent::CORE_INITIALIZED);
    context->mapService<game::IHtmlViewFactory>(make<HostHtmlFactory>());
    // The debug videos are an object made for this context. In the other case the context is lent
    // the one that `ANEStaticContext` gives out, so `endClient`, which resets that class, has to
    // dispose of the application first.
    if (installedDesktopVideos() == DesktopVideos::Debug) {
        context->mapService<game::IVideoRewardsInterface>(make<game::DebugVideoRewards>(), true);
    } else {
        context->mapBorrowed<game::IVideoRewardsInterface>(game::ANEStaticContext::videoRewards());
    }
    context->mapService<game::ISocialService>(make<HostSocialService>());
}

} // namespace duzeva::platform
