/*
 * Shares a story through the Facebook dialog and opens the friend invitation. A finished story
 * goes to the dialog directly; otherwise the server is asked for the post's data, and the dialog
 * opens when a good answer arrives.
 */
#include "platform/services/HostSocialService.h"

#include "core/net/IResponseMessage.h"
#include "game/controller/social/GetWallpostDataMessage.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IANEFacebook.h"
#include "game/model/social/ShareData.h"
#include "game/model/tracking/ITrackingService.h"
#include "runtime/Number.h"

#include <cmath>

namespace duzeva::platform {

void HostSocialService::describe(ClassBuilder<HostSocialService>& c) {
    c.inject(&HostSocialService::_trackingService)
        .inject(&HostSocialService::_timeService)
        .inject(&HostSocialService::_connectionService);
}

std::string HostSocialService::share(game::ShareData* shareData, game::ShareStoryData* storyData,
                                     std::optional<double> timestampSec) {
    // With a story given, the share data and the time are not looked at, and the empty result says
    // that no request was sent.
    if (storyData) {
        shareFB(*storyData);
        return {};
    }
    // Milliseconds become whole seconds, halves rounded up: 12500 gives 13 and 12499 gives 12. A
    // time passed in is used without rounding.
    const double seconds = timestampSec.value_or(std::floor(_timeService->currentServerTime() / 1000 + 0.5));
    const std::string createTime = numberToPlainText(seconds);
    _connectionService
        ->sendRequestMessage(make<game::GetWallpostDataMessage>(shareData->type, shareData->data, createTime))
        ->onResponse()
        .addOnce(bound(this, &HostSocialService::onDataResponse));
    // Returns the same text that the request carries, before the answer has come.
    return createTime;
}

void HostSocialService::onDataResponse(game::RequestMessageResponder* responder) {
    const auto response = responder->response();
    // The request must have succeeded and its response must be there and be good; otherwise the
    // share ends without a dialog.
    if (!responder->success() || !response || !response->isOk()) {
        return;
    }
    shareFB(game::ShareStoryData(response->data()));
}

void HostSocialService::shareFB(const game::ShareStoryData& data) {
    game::ANEStaticContext::facebook()->share(data.contentUrl, data.contentTitle, data.contentDescription,
                                              data.imageUrl, data.ref);
}

void HostSocialService::invite() {
    // The tracking service itself receives the invitation callback, so this class keeps no state
    // for it.
    game::ANEStaticContext::facebook()->appInvite(bound(_trackingService, &game::ITrackingService::onFriendInvited));
}

} // namespace duzeva::platform
