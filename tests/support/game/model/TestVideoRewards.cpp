/*
 * Answers availability from two flags, whatever the placement, and keeps each video that is played
 * until a test ends it with a result.
 */
#include "support/game/model/TestVideoRewards.h"

#include "game/model/video/IVideoRewardResponder.h"

namespace duzeva::game {

VideoRewardAvailability TestVideoRewards::getAvailability(const std::string&) {
    VideoRewardAvailability availability;
    availability.setIf(VideoRewardAvailability::SERVICE_SUPPORTED | VideoRewardAvailability::PLACEMENT_SUPPORTED,
                       supported);
    availability.setIf(VideoRewardAvailability::SERVICE_AVAILABLE | VideoRewardAvailability::PLACEMENT_AVAILABLE,
                       available);
    return availability;
}

void TestVideoRewards::play(IVideoRewardResponder* responder) {
    played.emplace_back(responder);
    if (onPlay) {
        onPlay(responder);
    }
}

void TestVideoRewards::finish(bool success) {
    // Needs at least one played video. The copied reference keeps this one valid should its
    // completion start another and grow `played`.
    const Ref<IVideoRewardResponder> video = played.back();
    video->setSuccess(success);
    video->dispatchCompleted();
}

} // namespace duzeva::game
