#pragma once

#include "game/model/gui/IViewData.h"
#include "game/model/video/VideoRewardAvailability.h"

#include <string>

namespace duzeva::game {

class SpecialTrainRideRewardsCollection;

/// The view states and answers of the ride's dialog, which its openers choose and read.
struct SpecialTrainRideDialogStates {
    static constexpr const char* STATE_DEFAULT = VideoOfferState::NONE;
    static constexpr const char* STATE_NO_BONUS = "NO_BONUS";
    static constexpr const char* STATE_LEAVING = "LEAVING";
    static constexpr const char* STATE_UNFINISHED = "UNFINISHED";
    static constexpr const char* STATE_DEFAULT_WITH_WATCH_AD_ENABLED = VideoOfferState::WATCH_AD;
    static constexpr const char* STATE_DEFAULT_WITH_WATCH_AD_DISABLED = VideoOfferState::WATCH_AD_DISABLED;

    static constexpr const char* ACTION_LEAVE = "LEAVE";
    static constexpr const char* ACTION_FINISH = "FINISH";
    /// Only after a video was watched to its reward.
    static constexpr const char* ACTION_FINISH_WITH_VIDEO_REWARD = "ACTION_FINISH_WITH_VIDEO_REWARD";
    static constexpr const char* ACTION_CLOSE = "close";
};

/// Opens the dialog that asks whether to go on with a ride, or shows its rewards.
class SpecialTrainRideViewData final : public IViewData {
public:
    SpecialTrainRideViewData(std::string state, Ref<SpecialTrainRideRewardsCollection> bonusLoad)
        : state(std::move(state)), bonusLoad(std::move(bonusLoad)) {}

    /// The dialog's view state.
    std::string state;
    /// May be null.
    Ref<SpecialTrainRideRewardsCollection> bonusLoad;
};

} // namespace duzeva::game
