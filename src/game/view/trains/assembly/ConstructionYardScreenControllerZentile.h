#pragma once

#include "game/view/gui/BaseViewController.h"
#include "game/view/trains/assembly/ICYDragDropControllerZentileDelegate.h"
#include "game/view/trains/assembly/ICYFilterStorageControllerDelegateZentile.h"
#include "game/view/trains/assembly/ICYSendButtonsContollerDelegateZentile.h"
#include "game/view/trains/assembly/ICYStorageListControllerDelegateZentile.h"

namespace duzeva::core {
class DispatcherEvent;
} // namespace duzeva::core

namespace duzeva::ui {
class Button;
class Group;
class IHaveInteraction;
class ListControl;
class ListProvider;
class Image;
} // namespace duzeva::ui

namespace duzeva::game {

class ActionResponder;
class CYDragDropControllerZentile;
class ConstructionYardViewConfig;
class DropTargetScrollContainer;
class ICYFilterStorageControllerZentile;
class ICYProfitsControllerZentile;
class ICYSendButtonsContollerZentile;
class ICYStorageListControllerZentile;
class IPlayerModel;
class IStorageModel;
class ITimeService;
class ITrainsModel;
class IncompleteTrainViewData;
class ListControlArrows;
struct ControllerTables;

/// The construction yard, on which the player builds a new train or rebuilds one from the locomotives and wagons of
/// the storage. It is the hub of its panels, which do not call each other: the strip with the train, the storage list,
/// its filters, the profit panel and the send buttons. Every part taken from or put back into storage is booked at
/// once; leaving without finishing gives a rebuilt train back as it was, or a new one's parts back to storage.
class ConstructionYardScreenControllerZentile final : public BaseViewController,
                                                      public ICYDragDropControllerZentileDelegate,
                                                      public ICYSendButtonsContollerDelegateZentile,
                                                      public ICYFilterStorageControllerDelegateZentile,
                                                      public ICYStorageListControllerDelegateZentile {
public:
    static void describe(ClassBuilder<ConstructionYardScreenControllerZentile>& c);

    ConstructionYardScreenControllerZentile();

    bool cancelable() const override { return true; }
    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    /// The view's state for the train: a locomotive to add, wagons to add, or finished.
    void updateState(bool ignoreOldState = false);

    // IConstructionYardScreenControllerZentile
    Ref<ITrain> getTrain() const override;

    // ICYDragDropControllerZentileDelegate
    void updateSendButtons() override;
    void updateFilterStorage() override;
    void showCancelArea(bool visibility, bool selected) override;
    void removeTrainParts(const std::vector<Ref<TrainPartDefinition>>& trainParts) override;
    void addTrainParts(const std::vector<Ref<TrainPartDefinition>>& trainParts) override;

    // ICYSendButtonsContollerDelegateZentile
    void onTrainCompletedTriggered(bool confirmation, const std::string& trainType,
                                   const Ref<TrainDescriptor>& trainDescriptor) override;
    void openExtensionInShop(const std::string& extensionFlagTypeDefId) override;
    Ref<IGUIService> guiService() const override { return _guiService; }

    // ICYFilterStorageControllerDelegateZentile
    void setStorageListData(const std::vector<Ref<SmallStorageItemDTO>>& data, const std::string& uid) override;
    void setStorageListVisibility(bool visible) override;
    int getStorageCountOfVisibleItems() const override;
    void onShopTriggered(const std::string& filtersSetId, const std::string& filterId, int slotsFilter) override;
    void hideSendButtons() override;
    void resetStorageListData() override;
    Ref<core::Pool> getStorageListPool() const override { return _storageItemsPool; }

    // ICYStorageListControllerDelegateZentile
    void addMaxTriggered(Definition* definition) override;
    void addOneTriggered(Definition* definition) override;
    void onBtnShopTrigger() override;

    const Ref<CYDragDropControllerZentile>& dragDrop() const { return _cyDragDropControllerZentile; }
    const Ref<ICYFilterStorageControllerZentile>& filterPanel() const { return _cyFilterStorageControllerZentile; }
    const Ref<ICYProfitsControllerZentile>& profits() const { return _cyProfitsController; }
    const Ref<ICYSendButtonsContollerZentile>& sendButtons() const { return _cySendButtonsControllerZentile; }
    const Ref<ICYStorageListControllerZentile>& storageList() const { return _cyStorageListController; }

    Ref<ui::IHaveInteraction> btnClose;
    Ref<DropTargetScrollContainer> dtscCancelArea;
    Ref<ui::Image> imgDragDrop;
    Ref<ui::ListControl> listStorageItems;
    Ref<ui::Button> btnWagonDrop;
    Ref<ui::Button> shuffleDropArea;
    Ref<ui::Button> createDropArea;
    Ref<ui::Group> grpDrag;
    Ref<ui::Group> grpAdd;
    Ref<ui::IHaveInteraction> btnPrev;
    Ref<ui::IHaveInteraction> btnBegin;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveInteraction> btnEnd;

private:
    void onBtnCloseTriggered();
    void onTrainCompleteConfirmed(ActionResponder* responder, std::string action);
    void finishTrainComplete(const IncompleteTrainViewData& data);
    void onStorageUpdated(core::DispatcherEvent* event);
    void close();
    /// Dispatches an event that opens the shop over the yard, which keeps its train meanwhile.
    void openShop(core::DispatcherEvent* event);

    Ref<IStorageModel> storageModel;
    Ref<ITrainsModel> trainsModel;
    Ref<IPlayerModel> playerModel;
    Ref<IGUIService> _guiService;
    Ref<ITimeService> timeService;

    const Ref<ui::ListProvider> EMPTY_PROVIDER;
    Ref<CYDragDropControllerZentile> _cyDragDropControllerZentile;
    Ref<ICYFilterStorageControllerZentile> _cyFilterStorageControllerZentile;
    Ref<ICYProfitsControllerZentile> _cyProfitsController;
    Ref<ICYSendButtonsContollerZentile> _cySendButtonsControllerZentile;
    Ref<ICYStorageListControllerZentile> _cyStorageListController;
    Ref<ConstructionYardViewConfig> _config;
    bool _shopWillOpen = false;
    /// From the start of `deinit` to the next `init`.
    bool _leaving = false;
    Ref<core::Pool> _storageItemsPool;
    Ref<ListControlArrows> _arrows;
};

/// Maps the construction yard's screen.
void registerConstructionYardViews(ControllerTables& tables);

} // namespace duzeva::game
