#pragma once

#include "game/view/gui/BaseViewController.h"
#include "game/view/trains/management/TrainsListController.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::core {
class DispatcherEvent;
}

namespace duzeva::ui {
class IHaveInteraction;
class IHaveText;
class ToggleButton;
class ToggleGroup;
class ICanBeSelected;
} // namespace duzeva::ui

namespace duzeva::game {

class FriendModel;
class IContractorsModel;
class IExtensionsModel;
class IGUIService;
class IPlayerModel;
class ITimeService;
class ITrainsModel;
class IVideoRewardService;
class TrainModel;
class TrainSlotDTO;
class TrainsFilterController;

/// The orders of the train lists.
struct TrainsSortFunctions {
    /// Trains on a rail first, each group by arrival, the earliest first.
    static int compareTrains(const TrainSlotDTO& a, const TrainSlotDTO& b);
    /// The longest in the depot first; a train without a depot time counts as there from the start.
    static int compareDepotTrains(const TrainSlotDTO& a, const TrainSlotDTO& b);
};

/// The player's local, international or depot trains, one kind at a time: a row for each train and one for each free
/// slot, how many slots each kind fills on its tab, and the buttons to add a train, buy a slot or see the history of
/// international trains. It rebuilds the list whenever a train or a slot count changes, and narrows it by the filter.
class TrainManagementScreenController final : public BaseViewController, public ITrainsListDelegate {
public:
    static void describe(ClassBuilder<TrainManagementScreenController>& c);

    bool cancelable() const override { return true; }
    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    void updateView() override;
    std::string getViewState() const override { return _viewState; }

    const Ref<TrainsListController>& listController() const { return _listController; }
    const Ref<TrainsFilterController>& filterController() const { return _filterController; }
    /// What the list was last given: the trains, then a null item per free slot.
    const std::vector<Value>& listData() const { return _listData; }

    // The controls, by the names that the view gives them.
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveText> lblCaptionCategory;
    Ref<ui::IHaveText> lblFreeSlots;
    Ref<ui::ToggleButton> btnLocalTrains;
    Ref<ui::ToggleButton> btnInternationalTrains;
    Ref<ui::ToggleButton> btnDepotTrains;
    Ref<ui::IHaveInteraction> btnInternationalHistory;
    Ref<ui::IHaveInteraction> btnAddTrain;
    Ref<ui::IHaveInteraction> btnBuyTrainSlot;

private:
    void onSearchChange(TrainsFilterController* filter);
    void refreshButtonsVisibility();
    void onBtnCloseTriggered();
    void onButtonAddTrain();
    void onButtonAddSlot();
    void onButtonInternationalHistory();
    void onButtonSwitch(ui::ICanBeSelected* selected);
    void onTrainTypeChanged(core::DispatcherEvent* event);
    void onTrainSlotChanged(core::DispatcherEvent* event);
    void showTrains();
    void updateSlotButtons(int freeSlots, const char* extensionTypeId, const char* captionKey);
    int getCurrentTrainsCount(const std::string& trainType) const;
    std::vector<Value> filter(const std::vector<Value>& listData) const;
    bool _filter(const TrainModel& train) const;
    /// Whether the train passes the filter as it stands; in a search, with the number of matching parts.
    bool passes(const TrainModel& train, int* matches = nullptr) const;
    void createTrainsDTOs(std::vector<Value>& listData, const std::string& trainType, int slotCount,
                          bool isInternational);

    Ref<IGUIService> _guiService;
    Ref<ITrainsModel> _trainsModel;
    Ref<FriendModel> _friendModel;
    Ref<IContractorsModel> _contractorsModel;
    Ref<IPlayerModel> _playerModel;
    Ref<ITimeService> _timeService;
    Ref<IVideoRewardService> videoRewardService;
    Ref<IExtensionsModel> extensionsModel;

    Ref<ui::ToggleGroup> _slotsGroup;
    std::map<std::string, Ref<ui::ToggleButton>, std::less<>> _switchedButtons;
    std::string _viewState;
    Ref<TrainsListController> _listController;
    Ref<TrainsFilterController> _filterController;
    std::vector<Value> _listData;
    /// Between a showing and its end; a search that settles after the screen has closed changes nothing.
    bool _isShown = false;
};

} // namespace duzeva::game
