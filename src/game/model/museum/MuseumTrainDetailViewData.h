#pragma once

#include "game/model/gui/IViewData.h"

#include <vector>

namespace duzeva::game {

class TrainPartDefinition;

/// Opens the museum's detail on one part of the list that the player picked it from.
class MuseumTrainDetailViewData final : public IViewData {
public:
    MuseumTrainDetailViewData(Ref<TrainPartDefinition> trainPartDef, std::vector<Ref<TrainPartDefinition>> list)
        : trainPartDef(std::move(trainPartDef)), trainPartDefList(std::move(list)) {}

    /// The part shown first.
    Ref<TrainPartDefinition> trainPartDef;
    /// What previous and next walk through: the list as it was shown, in its order.
    std::vector<Ref<TrainPartDefinition>> trainPartDefList;
};

} // namespace duzeva::game
