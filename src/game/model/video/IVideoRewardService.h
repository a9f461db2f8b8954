#pragma once

#include "core/signals/Signal.h"
#include "game/model/video/VideoRewardAvailability.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class IMaterialsCollection;
class IVideoRewardResponder;
class VideoRewardsModel;

/// How many videos the player has watched at one placement, and how many it allows.
struct VideoRewardPlayCount {
    int max = 0;
    int current = 0;
};

/// Offers and plays rewarded videos. A placement is one spot in the game at which a video is offered.
class IVideoRewardService : public virtual Object {
public:
    /// Comes before any other call.
    virtual void initialize(VideoRewardsModel* model) = 0;

    /// Takes in the server's counters.
    virtual void updateModels(const Value& data) = 0;

    virtual VideoRewardAvailability getAvailability(const std::string& placement) = 0;

    /// When the placement's counter starts again, in milliseconds of server time.
    virtual double getNextResetTimeFor(const std::string& placement) const = 0;
    virtual Ref<IMaterialsCollection> getMaterialRewardFor(const std::string& placement) const = 0;
    virtual VideoRewardPlayCount getPlayCountFor(const std::string& placement) const = 0;

    virtual bool isPlaying() const = 0;

    /// Fires when the answers of `getAvailability` may have changed as a video became ready, or stopped being so, or
    /// started or ended: an offer that is shown draws itself again, so that it is never enabled while no video can
    /// play.
    virtual core::Signal0& onAvailabilityChanged() = 0;

    /// The outcome arrives on the responder, perhaps before this returns: listen first.
    virtual void play(IVideoRewardResponder* responder) = 0;
};

} // namespace duzeva::game
