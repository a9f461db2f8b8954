#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>
#include <vector>

namespace duzeva::game {

class TrainPartDefinition;

/// Opens a train in the construction yard, or books the parts that it uses there.
class ConstructionYardEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* ADD_TRAIN_PARTS = "ConstructionYardEvent.ADD_TRAIN_PARTS";
    static constexpr const char* REMOVE_TRAIN_PARTS = "ConstructionYardEvent.REMOVE_TRAIN_PARTS";
    static constexpr const char* CLEAR_USED_ITEMS = "ConstructionYardEvent.CLEAR_USED_ITEMS";
    static constexpr const char* OPEN_TRAIN_IN_CONSTRUCTION_YARD =
        "ConstructionYardEvent.OPEN_TRAIN_IN_CONSTRUCTION_YARD";

    explicit ConstructionYardEvent(std::string_view type, std::string trainId = {})
        : DispatcherEvent(type), trainId(std::move(trainId)) {}

    /// The client uid of the train to open, or empty for a new train.
    std::string trainId;
    /// The parts to add, to remove or to start with.
    std::vector<Ref<TrainPartDefinition>> trainParts;
    bool closeAllScreensAfterFinishedTrain = false;
};

} // namespace duzeva::game
