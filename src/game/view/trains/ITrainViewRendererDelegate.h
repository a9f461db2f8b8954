#pragma once

#include "game/view/gui/IViewControllerDelegate.h"

#include <string>

namespace duzeva::game {

class IDestinationManager;
class IExtensionsModel;
class IMaterialsModel;
class TrainSlotDTO;

/// What a train's row, its state view and its menu report to the list or the detail screen that hosts them, each with
/// the uid of the train shown. Hosts ignore an action that they do not know.
struct TrainRowAction {
    /// A local train goes to the destinations screen, any other to the international one.
    static constexpr const char* SENT_TRAIN_TRIGGER = "SENT_TRAIN_TRIGGER";
    static constexpr const char* RESEND_TRAIN = "RESEND_TRAIN";
    static constexpr const char* SPEED_UP_TRAIN = "SPEED_UP_TRAIN";
    static constexpr const char* COLLECT_AT_STATION_TRIGGER = "COLLECT_AT_STATION_TRIGGER";
    static constexpr const char* COLLECT_BONUS_AT_DESTINATION_TRIGGER = "COLLECT_BONUS_AT_DESTINATION_TRIGGER";
    static constexpr const char* SHOW_TRAIN_AT_DESTINATION_TRIGGER = "SHOW_TRAIN_AT_DESTINATION_TRIGGER";
    static constexpr const char* SHOW_TRAIN_AT_STATION_TRIGGER = "SHOW_TRAIN_AT_STATION_TRIGGER";
    /// From a free slot; it comes without a train.
    static constexpr const char* ADDED_TRAIN_TRIGGER = "ADDED_TRAIN_TRIGGER";
    static constexpr const char* EDIT_TRAIN_TRIGGER = "EDIT_TRAIN_TRIGGER";
    static constexpr const char* SENT_TRAIN_TO_STATION_TRIGGER = "SENT_TRAIN_TO_STATION_TRIGGER";
    static constexpr const char* SENT_TRAIN_TO_INTERNATIONAL_TRIGGER = "SENT_TRAIN_TO_INTERNATIONAL_TRIGGER";
    static constexpr const char* DISASSEMBLE_TRAIN_TRIGGER = "DISASSEMBLE_TRAIN_TRIGGER";
    static constexpr const char* SENT_TRAIN_TO_DEPOT_TRIGGER = "SENT_TRAIN_TO_DEPOT_TRIGGER";
    static constexpr const char* CANCEL_TRAIN_TRIGGER = "CANCEL_TRAIN_TRIGGER";
    static constexpr const char* TRAIN_RIDE_TRIGGER = "TRAIN_RIDE_TRIGGER";
};

/// What a train's row and its parts ask of the list or the detail screen that shows them.
class ITrainViewRendererDelegate : public virtual IViewControllerDelegate {
public:
    virtual Ref<IMaterialsModel> getMaterialsModel() const = 0;
    virtual Ref<IExtensionsModel> getExtensionsModel() const = 0;
    virtual Ref<IDestinationManager> getDestinationManager() const = 0;
    virtual void onTrainDetailTriggered(TrainSlotDTO* currentDTO) = 0;
    /// An action of the state view or the menu, passed on as it came; see `TrainRowAction`.
    virtual void onTrainMenuControllerAction(const std::string& action, const std::string& trainUId) = 0;
    virtual bool isTrainMenuOpen(const std::string& uuid) const = 0;
    virtual void openTrainMenu(const std::string& uuid, bool open) = 0;
};

} // namespace duzeva::game
