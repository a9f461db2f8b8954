#pragma once

#include "game/model/gui/IViewData.h"

#include <string>
#include <vector>

namespace duzeva::game {

class TrainDescriptor;
class TrainModel;
class TrainPartDefinition;

/// What the construction yard opens with.
class ConstructionYardViewConfig final : public IViewData {
public:
    ConstructionYardViewConfig(Ref<TrainModel> train, std::string trainType,
                               std::vector<Ref<TrainPartDefinition>> trainParts)
        : train(std::move(train)), trainType(std::move(trainType)), trainParts(std::move(trainParts)) {}

    /// The train to rebuild, or null for a new one.
    Ref<TrainModel> train;
    /// The type that the train had before it entered the yard.
    std::string trainType;
    /// Placed on the train when the screen is first shown.
    std::vector<Ref<TrainPartDefinition>> trainParts;
    /// Set by the screen once it has placed the parts.
    bool wasUsedFirstTime = false;
    bool closeAllScreensAfterFinishedTrain = false;
};

/// A request to finish a train, and the data of the dialog that confirms it.
class IncompleteTrainViewData final : public IViewData {
public:
    IncompleteTrainViewData(std::string trainType, Ref<TrainDescriptor> trainDescriptor, bool confirmation)
        : trainType(std::move(trainType)), trainDescriptor(std::move(trainDescriptor)), confirmation(confirmation) {}

    /// The type that the finished train gets.
    std::string trainType;
    Ref<TrainDescriptor> trainDescriptor;
    /// The player is asked first.
    bool confirmation;
};

} // namespace duzeva::game
