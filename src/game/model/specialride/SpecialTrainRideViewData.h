#pragma once

#include "game/model/gui/IViewData.h"

#include <string>

namespace duzeva::game {

class SpecialTrainRideRewardsCollection;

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
