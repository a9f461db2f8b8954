#pragma once

#include "game/model/gui/IViewData.h"

namespace duzeva::game {

class IMaterialsCollection;
class ITrain;
class IVideoRewardResponder;

/// The answers of Mr Zize's train dialog beyond the common "ok" and "close", which its opener reads.
struct BillsTrainVideoRewardActions {
    /// A video was watched to its reward.
    static constexpr const char* ACTION_FINISH_WITH_VIDEO_REWARD = "ACTION_FINISH_WITH_VIDEO_REWARD";
};

/// The answers of the video debug dialog: how the video that it stands in for ends.
struct VideoRewardDebugActions {
    static constexpr const char* ACTION_SUCCESS = "SUCCESS";
    static constexpr const char* ACTION_FAILED = "FAILED";
    static constexpr const char* ACTION_ERROR = "ERROR";
};

/// A train's load, and what watching a video would add to it.
class BillsTrainVideoRewardDialogData final : public IViewData {
public:
    BillsTrainVideoRewardDialogData(Ref<ITrain> train, Ref<IMaterialsCollection> standardProfit,
                                    Ref<IMaterialsCollection> videoRewardBonusProfit)
        : train(std::move(train)),
          standardProfit(std::move(standardProfit)),
          videoRewardBonusProfit(std::move(videoRewardBonusProfit)) {}

    Ref<ITrain> train;
    Ref<IMaterialsCollection> standardProfit;
    /// May be null.
    Ref<IMaterialsCollection> videoRewardBonusProfit;
};

/// The video that a developer settles by hand.
class VideoRewardDebugDialogData final : public IViewData {
public:
    explicit VideoRewardDebugDialogData(Ref<IVideoRewardResponder> responder) : responder(std::move(responder)) {}

    Ref<IVideoRewardResponder> responder;
};

} // namespace duzeva::game
