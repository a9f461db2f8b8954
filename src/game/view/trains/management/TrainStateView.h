#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <optional>
#include <string>

namespace duzeva::core {
class ILogger;
}

namespace duzeva::ui {
class Button;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class IView;
} // namespace duzeva::ui

namespace duzeva::game {

class ILocalization;
class TrainSlotDTO;
struct TrainModelSignalData;

/// Where a train is, as the state view pictures it. The names only pick one of the view's four state images.
struct TrainStateIcon {
    static constexpr const char* AT_STATION_ICON = "at-station-icon";
    static constexpr const char* DEPARTING_TO_DESTINATION_ICON = "departing-to-destination-icon";
    static constexpr const char* TO_DESTINATION_ICON = "to-destination-icon";
    static constexpr const char* PENDING_IN_DESTINATION_ICON = "pending-in-destination-icon";
    static constexpr const char* ARRIVING_TO_DESTINATION_ICON = "arriving-to-destination-icon";
    static constexpr const char* AT_DESTINATION_ICON = "at-destination-icon";
    static constexpr const char* DEPARTING_TO_STATION_ICON = "departing-to-station-icon";
    static constexpr const char* TO_STATION_ICON = "to-station-icon";
    static constexpr const char* PENDING_IN_STATION_ICON = "pending-in-station-icon";
    static constexpr const char* ARRIVING_TO_STATION_ICON = "arriving-to-station-icon";
};

/// The state area of one train, in a row of the trains list or on the detail screen: where the train is, the time
/// left of its trip, and the one or two buttons that fit its state. It works on its host's view and reports each tap
/// as an action with the train's uid; it changes no model itself.
class TrainStateView final : public virtual Object {
public:
    static void describe(ClassBuilder<TrainStateView>& c);

    explicit TrainStateView(ui::IView* view);

    /// Shows the slot's train, or nothing for a free slot; follows the train's state changes from then on.
    void updateSlot(TrainSlotDTO* trainSlotDTO);
    void refresh() { updateStateChange(); }
    /// The once-a-second part: the time left and the speed-up price. It hides what no longer applies, and shows
    /// nothing.
    void update();
    void destroy();

    /// (action, train uid); the uid is empty for a free slot's add button.
    core::Signal2<std::string, std::string>& onAction() { return _onAction; }

    // The controls, by the names that the host's view gives them.
    Ref<ui::IHaveInteraction> btnAddTrain;
    Ref<ui::IHaveText> lblRemainingTime;
    Ref<ui::IHaveSkin> imgLeft;
    Ref<ui::IHaveSkin> imgCenter;
    Ref<ui::IHaveSkin> imgRight;
    Ref<ui::IHaveText> lblTrainSubstate;
    Ref<ui::IHaveSkin> imgChecked;
    Ref<ui::Button> btnResend;
    Ref<ui::Button> btnResendIncomplete;
    Ref<ui::IHaveInteraction> btnSpeedUp;
    Ref<ui::IHaveInteraction> btnSpeedUpVideoReward;
    Ref<ui::IHaveInteraction> btnCollect;
    Ref<ui::IHaveInteraction> btnBonus;
    Ref<ui::IHaveInteraction> btnSeeTrain;
    Ref<ui::IHaveInteraction> btnSend;
    Ref<ui::IHaveText> lblIdle;
    Ref<ui::IHaveInteraction> btnEditSend;

private:
    void onDepotEditTrainTriggered();
    void onAddTrainTriggered();
    void onBtnCollectTriggered();
    void onBonusTrainTrigger();
    void onSeeTrainTrigger();
    void onSpeedupTrainTrigger();
    void onSendTriggered();
    void onResendTrainTrigger();
    void onTrainModelSignal(const TrainModelSignalData& data);
    void updateStateChange();
    void showAtStation();
    void showTrainStateTexture(const std::string& trainStateIcon, bool isIT);
    /// The state's text, or, with `hintKey`, the hint's text that holds it.
    void showSubstate(const std::string& key, const char* hintKey = nullptr);
    void showSpeedUpPair();
    void removeDTOAndListeners();
    void report(const char* action);
    /// The train's last local destination was seasonal and is over.
    bool lastDestinationEnded() const;

    core::Signal2<std::string, std::string> _onAction;
    Ref<ui::IView> _view;
    Ref<ILocalization> _localization;
    Ref<TrainSlotDTO> _currentSlotDTO;
    /// The speed-up's cost that its button shows.
    std::optional<int> _shownSpeedUpCost;
    Ref<core::ILogger> _logger;
};

} // namespace duzeva::game
