#pragma once

#include "game/model/social/ISocialService.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {
class IConnectionService;
class ITimeService;
class ITrackingService;
class RequestMessageResponder;
} // namespace duzeva::game

namespace duzeva::platform {

/// The game's sharing: has the server write a wall post and hands it to the social network's share dialog, and opens
/// the network's friend invitation.
class HostSocialService final : public game::ISocialService {
public:
    static void describe(ClassBuilder<HostSocialService>& c);

    std::string share(game::ShareData* shareData, game::ShareStoryData* storyData = nullptr,
                      std::optional<double> timestampSec = {}) override;
    void invite() override;

private:
    void onDataResponse(game::RequestMessageResponder* responder);
    static void shareFB(const game::ShareStoryData& data);

    Ref<game::ITrackingService> _trackingService;
    Ref<game::ITimeService> _timeService;
    Ref<game::IConnectionService> _connectionService;
};

} // namespace duzeva::platform
