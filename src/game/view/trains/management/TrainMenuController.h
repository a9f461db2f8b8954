#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"
#include "ui/list/BaseListController.h"

#include <string>
#include <vector>

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class IView;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class ITrainViewRendererDelegate;
class IViewControllerDelegate;
class TrainModel;
class TrainSlotDTO;
struct TrainModelSignalData;

/// The action menu of one train, in a row of the trains list or on the detail screen: the entries that fit the
/// train's kind and state, and whom an international train went to. In a row it folds away behind two arrows, and the
/// host remembers per train whether it is open, since rows are reused while the list scrolls. It reports each choice as
/// an action with the train's uid and changes no model itself.
class TrainMenuController final : public virtual Object {
public:
    using Entries = std::vector<const char*>;

    // The entries of each kind and state, by control id, in the order shown.
    static const Entries LOCAL_BUTTONS_IDLE;
    static const Entries LOCAL_BUTTONS_IDLE_MOBILE;
    static const Entries LOCAL_BUTTONS_TO_DESTINATION;
    static const Entries LOCAL_BUTTONS_TO_STATION;
    static const Entries INTER_BUTTONS_IDLE;
    static const Entries INTER_BUTTONS_IDLE_MOBILE;
    static const Entries INTER_CANCELLABLE;
    static const Entries INTER_ON_ROAD;
    static const Entries DEPOT_BUTTONS_IDLE;
    static const Entries DEPOT_BUTTONS_IDLE_MOBILE;

    static void describe(ClassBuilder<TrainMenuController>& c);

    TrainMenuController(ITrainViewRendererDelegate* delegate, ui::IView* view);

    /// Shows the slot's train and follows its state changes.
    void update(TrainSlotDTO* dto);
    /// A free slot: no train, no entries.
    void emptySlot();
    void refresh() { onTrainStateChange(); }
    void destroy();

    /// A ride gives experience only up to the player's limit.
    static bool isTrainRideEnabled(const TrainModel& train);

    bool menuEnabled() const { return _menuEnabled; }
    /// (action, train uid).
    core::Signal2<std::string, std::string>& onAction() { return _onAction; }

    // The controls, by the names that the host's view gives them.
    Ref<ui::ICanHaveChildren> scTrainMenu;
    Ref<ui::IHaveInteraction> btnSendToStation;
    Ref<ui::IHaveInteraction> btnSendToInternational;
    Ref<ui::IHaveInteraction> btnEditTrain;
    Ref<ui::IHaveInteraction> btnDisassembleTrain;
    Ref<ui::IHaveInteraction> btnSendToDepot;
    Ref<ui::IHaveInteraction> btnCancelTrain;
    Ref<ui::IHaveInteraction> btnTrainRide;
    Ref<ui::ListControl> listFriends;
    Ref<ui::IBaseControl> grpTrainStatus;
    Ref<ui::IHaveInteraction> btnRightArrow;
    Ref<ui::IHaveInteraction> btnLeftArrow;

private:
    void onSendToStationTriggered();
    void onSendToInternationalTriggered();
    void onEditTrainTriggered();
    void onDisassembleTrainTriggered();
    void onSendToDepotTriggered();
    void onCancelTrainTriggered();
    void onTrainRideTriggered();
    void onTrainModelSignal(const TrainModelSignalData& data);
    void onTrainStateChange();
    void showButtons(const Entries& buttons, bool enabled);
    void removeDTOAndListeners();
    void openMenu();
    void updateRecipients();
    void closeMenu();
    void updateMenuControls();
    void report(const char* action);

    bool _menuEnabled = false;
    Ref<TrainSlotDTO> _currentSlotDTO;
    Ref<ui::IView> _view;
    core::Signal2<std::string, std::string> _onAction;
    Weak<ITrainViewRendererDelegate> _delegate;
};

/// One receiver of an international train in its menu: picture and first name.
class RecipientsViewController final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<RecipientsViewController>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;

    Ref<ui::IHaveSkin> imgPicture;
    Ref<ui::IHaveText> lblName;

private:
    void deinit();
    void releasePicture();

    Weak<IViewControllerDelegate> _viewControllerContext;
};

} // namespace duzeva::game
