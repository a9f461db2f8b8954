#pragma once

#include "core/context/DispatcherEvent.h"
#include "runtime/Callback.h"

#include <string>

namespace duzeva::game {

class MaterialsAndXpLoad;
class TrainDescriptor;
class TrainModel;
class TrainTooltipData;

/// An action on one train.
class TrainEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* ASSEMBLE_TRAIN = "TrainEvent.CREATE_TRAIN";
    static constexpr const char* DISASSEMBLE_TRAIN = "TrainEvent.DISASSEMBLE_TRAIN";
    static constexpr const char* EDIT_TRAIN = "TrainEvent.EDIT_TRAIN";
    static constexpr const char* SPEED_UP_TRAIN = "TrainEvent.SPEED_UP_TRAIN";
    static constexpr const char* CANCEL_TRAIN = "TrainEvent.CANCEL_TRAIN";
    static constexpr const char* TRAIN_RIDE = "TrainEvent.TRAIN_RIDE";
    static constexpr const char* RESEND_TRAIN = "TrainEvent.RESEND_TRAIN";
    static constexpr const char* SPEEDED_UP_TRAIN = "TrainEvent.SPEEDED_UP_TRAIN";

    TrainEvent(std::string_view type, std::string trainUId) : DispatcherEvent(type), trainUId(std::move(trainUId)) {}

    std::string trainUId;
    /// The new type and composition, when a train is assembled or edited.
    std::string trainType;
    Ref<TrainDescriptor> trainDescriptor;
};

/// Asks to send a train to a destination, or to move it to another kind of slot.
class SendTrainEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SEND_TO_DESTINATION = "SendTrainEvent.SEND_TO_DESTINATION";
    static constexpr const char* SEND_TO_STATION = "SendTrainEvent.SEND_TO_STATION";
    static constexpr const char* SEND_TO_DEPOT = "SendTrainEvent.SEND_TO_DEPOT";
    static constexpr const char* SEND_TO_IT = "SendTrainEvent.SEND_TO_IT";

    SendTrainEvent(std::string_view type, std::string trainUId, std::string destinationId = {})
        : DispatcherEvent(type), trainUId(std::move(trainUId)), destinationId(std::move(destinationId)) {}

    std::string trainUId;
    std::string destinationId;
    bool showTooltip = true;
    /// Called once every check and confirmation has passed, before the train leaves.
    Callback<> callbackOnSuccessSend;
    /// A trip that would carry nothing ends silently instead of failing.
    bool ignoreEmptyTrain = false;
};

/// Asks for a visiting train at the player's station.
class NPCTrainEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SEND_TO_STATION = "NPCTrainEvent.SEND_TO_STATION";

    using DispatcherEvent::DispatcherEvent;

    /// The player spends a whistle on it, and the view follows it.
    bool isWhistle = false;
};

/// Something changed among the trains.
class TrainsModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* TRAIN_STATE_CHANGED = "TrainsModelEvent.TRAIN_STATE_CHANGED";
    static constexpr const char* TRAIN_SUBSTATE_CHANGED = "TrainsModelEvent.TRAIN_SUBSTATE_CHANGED";
    static constexpr const char* IT_TRAIN_OVERVIEW_SEEN = "TrainsModelEvent.IT_TRAIN_OVERVIEW_SEEN";
    static constexpr const char* TRAIN_TYPE_CHANGED = "TrainsModelEvent.TRAIN_TYPE_CHANGED";
    static constexpr const char* DISPATCH_IT_TRAIN = "TrainsModelEvent.DISPATCH_IT_TRAIN";
    static constexpr const char* AUTOMATIC_CLICK_OUT_CONTRACTOR_IT =
        "TrainsModelEvent.AUTOMATIC_CLICK_OUT_CONTRACTOR_IT";
    static constexpr const char* FRIEND_ITS_UPDATED = "TrainsModelEvent.FRIEND_ITS__UPDATED";
    static constexpr const char* TRAIN_IN_DESTINATION_CHANGED = "TrainsModelEvent.TRAIN_IN_DESTINATION_CHANGED";

    explicit TrainsModelEvent(std::string_view type, std::string trainUid = {}, std::string newTrainState = {},
                              std::string oldTrainState = {})
        : DispatcherEvent(type),
          trainUid(std::move(trainUid)),
          newTrainState(std::move(newTrainState)),
          oldTrainState(std::move(oldTrainState)) {}

    std::string trainUid;
    std::string newTrainState;
    std::string oldTrainState;
};

/// Asks the station scene to show a profit bubble over a train.
class TrainProfitEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SHOW_TOOLTIP = "TrainProfitEvent.SHOW_TOOLTIP";

    TrainProfitEvent(std::string_view type, Ref<TrainModel> trainModel, Ref<TrainTooltipData> profitData)
        : DispatcherEvent(type), trainModel(std::move(trainModel)), profitData(std::move(profitData)) {}

    Ref<TrainModel> trainModel;
    Ref<TrainTooltipData> profitData;
};

/// Asks for the list of the player's trains.
class TrainManagementEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* OPEN = "TrainManagementEvent.OPEN";

    TrainManagementEvent(std::string_view type, std::string viewState)
        : DispatcherEvent(type), viewState(std::move(viewState)) {}

    /// A `TrainManagementViewState`.
    std::string viewState;
};

/// Loot has appeared beside the track of a train ride.
class TrainRideModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* LOOT_SPAWNED = "TrainRideEvent.LOOT_SPAWNED";

    TrainRideModelEvent(std::string_view type, std::string lootId) : DispatcherEvent(type), lootId(std::move(lootId)) {}

    std::string lootId;
};

/// The player wants to leave the train ride.
class TrainRideUIEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* REQUESTED_CLOSE_TRAIN_RIDE = "TrainRideUIEvent.REQUESTED_CLOSE_TRAIN_RIDE";

    using DispatcherEvent::DispatcherEvent;
};

/// Asks the station scene to show what a piece of loot gave.
class LootClickedProfitEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SHOW_TOOLTIP = "LootClickedProfitEvent.SHOW_TOOLTIP";

    LootClickedProfitEvent(std::string_view type, std::string lootId, Ref<MaterialsAndXpLoad> profit)
        : DispatcherEvent(type), lootId(std::move(lootId)), profit(std::move(profit)) {}

    std::string lootId;
    Ref<MaterialsAndXpLoad> profit;
};

} // namespace duzeva::game
