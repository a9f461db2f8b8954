#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>
#include <vector>

namespace duzeva::game {

class ITDestinationDefinition;
class MaterialsAndXpLoad;
class TrainLoad;

/// Asks to send an international train to friends and contractors.
class SendITTrainEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SEND_TRAIN = "SEND_TRAIN";

    SendITTrainEvent(std::string_view type, std::string trainId, Ref<ITDestinationDefinition> itDestinationDef,
                     std::vector<std::string> friendIds, std::vector<std::string> contractorIds,
                     Ref<MaterialsAndXpLoad> trainLoad, Ref<TrainLoad> receiverLoad)
        : DispatcherEvent(type),
          trainId(std::move(trainId)),
          itDestinationDef(std::move(itDestinationDef)),
          friendIds(std::move(friendIds)),
          contractorIds(std::move(contractorIds)),
          trainLoad(std::move(trainLoad)),
          receiverLoad(std::move(receiverLoad)) {}

    /// The train's client uid, not its server id.
    std::string trainId;
    Ref<ITDestinationDefinition> itDestinationDef;
    std::vector<std::string> friendIds;
    std::vector<std::string> contractorIds;
    /// All that the player puts on the train.
    Ref<MaterialsAndXpLoad> trainLoad;
    /// What each receiver gets.
    Ref<TrainLoad> receiverLoad;
};

/// Asks for the screen that sends an international train, or for the history of those received.
class InternationalTrainsEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* OPEN_TRAIN_IN_INTERNATIONAL_TRAINS =
        "InternationalTrainsEvent.OPEN_TRAIN_IN_INTERNATIONAL_TRAINS";
    static constexpr const char* IT_TRAINS_HISTORY_REQUEST = "InternationalTrainsEvent.IT_TRAINS_HISTORY_REQUEST";

    explicit InternationalTrainsEvent(std::string_view type, std::string trainUid = {})
        : DispatcherEvent(type), trainUid(std::move(trainUid)) {}

    std::string trainUid;
    bool closeAllScreensAfterTrainSend = false;
    bool isResend = false;
};

} // namespace duzeva::game
