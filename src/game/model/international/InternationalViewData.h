#pragma once

#include "game/model/gui/IViewData.h"
#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::game {

class IFriendData;
class MaterialsAndXpLoad;
class TrainDescriptor;
class TrainModel;

/// Opens the screen that sends an international train.
class InternationalTrainsViewConfig final : public IViewData {
public:
    InternationalTrainsViewConfig(Ref<TrainModel> trainModel, bool closeAllScreensAfterTrainSend, bool isResend = false)
        : trainModel(std::move(trainModel)),
          closeAllScreensAfterTrainSend(closeAllScreensAfterTrainSend),
          isResend(isResend) {}

    Ref<TrainModel> trainModel;
    bool closeAllScreensAfterTrainSend;
    /// The receivers of the train's last trip are chosen already.
    bool isResend;
};

/// One international train that the player has received.
class TrainHistoryDTO final : public Object {
public:
    TrainHistoryDTO(Ref<TrainDescriptor> trainDescriptor, Ref<MaterialsAndXpLoad> totalLoad, std::string fromDate,
                    Ref<IFriendData> sender)
        : trainDescriptor(std::move(trainDescriptor)),
          totalLoad(std::move(totalLoad)),
          fromDate(std::move(fromDate)),
          sender(std::move(sender)) {}

    Ref<TrainDescriptor> trainDescriptor;
    Ref<MaterialsAndXpLoad> totalLoad;
    /// When it arrived, formatted for the player.
    std::string fromDate;
    /// Null when the sender is neither a friend nor a contractor.
    Ref<IFriendData> sender;
};

/// The rows of the history screen.
class ITHistoryTrainsViewData final : public IViewData {
public:
    explicit ITHistoryTrainsViewData(std::vector<Ref<TrainHistoryDTO>> items) : items(std::move(items)) {}

    std::vector<Ref<TrainHistoryDTO>> items;
};

} // namespace duzeva::game
