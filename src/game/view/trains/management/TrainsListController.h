#pragma once

#include "core/signals/Signal.h"
#include "game/view/gui/BaseViewController.h"
#include "game/view/trains/ITrainViewRendererDelegate.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::core {
class DispatcherEvent;
class ILogger;
} // namespace duzeva::core

namespace duzeva::ui {
class ComponentsMap;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class IDestinationManager;
class IExtensionsModel;
class IGUIService;
class IMaterialsModel;
class IStationModel;
class ITrainsModel;

/// What the trains list asks of the screen that owns it.
class ITrainsListDelegate : public virtual Object {
public:
    /// Rebuilds the whole screen, which hands the list fresh items.
    virtual void updateView() = 0;
    /// The tab shown, a `TrainManagementViewState`; the list keeps a scroll position for each.
    virtual std::string getViewState() const = 0;
};

/// The scrolling list of train slots on the train management screen. It works on the screen's list control, keeps
/// one scroll position per tab and the open menus per train, and turns each action that a row reports into the event,
/// station switch or screen that it stands for.
class TrainsListController final : public BaseViewController, public ITrainViewRendererDelegate {
public:
    static void describe(ClassBuilder<TrainsListController>& c);

    TrainsListController(const ui::ComponentsMap& componentsMap, ITrainsListDelegate* trainsListDelegate);

    void created() override;
    void init() override;

    /// The screen's items: a `TrainSlotDTO` for each train, then a null item for each free slot.
    void setListData(const std::vector<Value>& listData);
    /// Shows every menu closed.
    void resetTrainStates() { _trainMenuState.clear(); }

    Ref<IMaterialsModel> getMaterialsModel() const override;
    Ref<IExtensionsModel> getExtensionsModel() const override;
    Ref<IDestinationManager> getDestinationManager() const override;
    void onTrainDetailTriggered(TrainSlotDTO* currentDTO) override;
    void onTrainMenuControllerAction(const std::string& action, const std::string& trainUId) override;
    bool isTrainMenuOpen(const std::string& uuid) const override;
    void openTrainMenu(const std::string& uuid, bool open) override;

    /// The special ride changed.
    core::Signal0 onSpecialTrainRideUpdate;

    Ref<ui::ListControl> listTrains;

private:
    void onSpecialTrainRide(core::DispatcherEvent* event);
    void onListScrollPositionChanged();
    void refresh();

    Ref<IExtensionsModel> _extensionModel;
    Ref<IMaterialsModel> _materialsModel;
    Ref<IGUIService> _guiService;
    Ref<ITrainsModel> _trainsModel;
    Ref<IStationModel> _stationModel;
    Ref<IDestinationManager> _destinationManager;

    std::map<std::string, int, std::less<>> _listPositions;
    std::map<std::string, bool, std::less<>> _trainMenuState;
    Weak<ITrainsListDelegate> _trainsListDelegate;
    /// The tab whose items the list shows; empty while it is being filled, so that the refill stores no position.
    std::string _validViewState;
    Ref<core::ILogger> _logger;
};

} // namespace duzeva::game
