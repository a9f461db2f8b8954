#pragma once

#include "game/model/gui/IViewData.h"
#include "game/model/train/TrainType.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class ITrain;
class TrainModel;

/// The tabs of the train management screen.
struct TrainManagementViewState {
    static constexpr const char* LOCAL_TRAINS = "LOCAL_TRAINS";
    static constexpr const char* INTERNATIONAL_TRAINS = "INTERNATIONAL_TRAINS";
    static constexpr const char* DEPOT_TRAINS = "DEPOT_TRAINS";
};

/// Opens the train management screen on one of its tabs.
class TrainManagementViewConfig final : public IViewData {
public:
    explicit TrainManagementViewConfig(std::string viewState) : viewState(std::move(viewState)) {}

    std::string viewState;
};

/// The train whose wait the speed-up dialog offers to skip.
class SpeedUpDTO final : public IViewData {
public:
    // The dialog's answers besides closing: pay the gems, or a video has been watched to its end.
    static constexpr const char* ACTION_CONFIRM_GEM = "confirm_gem";
    static constexpr const char* ACTION_CONFIRM_VIDEO_REWARD = "confirm_video_reward";

    explicit SpeedUpDTO(Ref<TrainModel> trainModel = {}) : trainModel(std::move(trainModel)) {}

    Ref<TrainModel> trainModel;
    /// The dialog keeps this up to date as time passes. It is -1 when the train cannot be sped up.
    int gemsCost = 0;
};

/// The train that uses the item which the player asked about.
class ItemInUseDialogViewData final : public IViewData {
public:
    explicit ItemInUseDialogViewData(Ref<ITrain> trainModel) : trainModel(std::move(trainModel)) {}

    Ref<ITrain> trainModel;
};

/// Rides along with the alert that says that a kind of slot is used up.
class NotEnoughSlotsDialogDTO final : public Object {
public:
    explicit NotEnoughSlotsDialogDTO(std::string trainType) : trainType(std::move(trainType)) {}

    /// The type of the extensions that add slots of that kind: "30" local, "71" depot, "98" international; empty for
    /// another kind.
    static std::string slotExtensionTypeOf(const std::string& trainType) {
        if (trainType == TrainType::LOCAL) {
            return "30";
        }
        if (trainType == TrainType::DEPOT) {
            return "71";
        }
        if (trainType == TrainType::IT) {
            return "98";
        }
        return {};
    }

    std::string trainType;
};

} // namespace duzeva::game
