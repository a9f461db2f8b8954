#pragma once

#include "game/model/gui/IViewData.h"

namespace duzeva::game {

class IMaterialsCollection;
class ITrain;
class IVideoRewardResponder;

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
