#pragma once

#include "game/view/gui/BaseViewController.h"
#include "game/view/museum/IMuseumTrainsListItemRendererDelegate.h"
#include "runtime/List.h"

#include <unordered_map>

namespace duzeva::ui {
class IBaseControl;
class ICanBeSelected;
class IHaveInteraction;
class ListControl;
class NestedView;
class TextInput;
class TextInputWrapper;
class ToggleButton;
class ToggleGroup;
} // namespace duzeva::ui

namespace duzeva::game {

class IGUIService;
class ITrackingService;
class LocomotiveDefinition;
class MultiSlotDropDownFilter;
class MuseumModel;
class MuseumTrainsListViewData;

/// The museum's list of locomotives, one row each, which the player narrows by what is collected, by era, by level
/// or by a search on the name, and orders by name or by power. A row opens the locomotive's detail, which steps
/// through the list as shown, or the shop on it. The choices belong to the screen and outlast the screens opened
/// over it; an opening from the museum's main screen sets the era and the list once.
class MuseumTrainsListControllerZentile final : public BaseViewController,
                                                public IMuseumTrainsListItemRendererDelegate {
public:
    using Locomotives = List<Ref<LocomotiveDefinition>>;

    static void describe(ClassBuilder<MuseumTrainsListControllerZentile>& c);

    /// Names order before the same names in other cases; the same name goes by id.
    static int compareNames(const std::string& keyA, const LocomotiveDefinition& a, const std::string& keyB,
                            const LocomotiveDefinition& b);
    static int comparePower(const LocomotiveDefinition& a, const LocomotiveDefinition& b);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    core::Signal2<TrainPartDefinition*, std::string>& itemActionSignal() override { return _onItemAction; }
    IMuseumDelegate* museumDelegate() const override;

    /// The list as shown, which the list control and the detail read.
    const Ref<Locomotives>& shownLocomotives() const { return _locomotivesArrayForSort; }
    const Ref<ui::TextInputWrapper>& searchInput() const { return _tiSearchWrapper; }
    const Ref<MultiSlotDropDownFilter>& levelFilter() const { return _multiSlotDropDownFilter; }

    // The controls, by the names that the view gives them
    Ref<ui::ListControl> listTrains;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnBack;
    Ref<ui::ICanBeSelected> btnDisplayAll;
    Ref<ui::ICanBeSelected> btnDisplayCollected;
    Ref<ui::ICanBeSelected> btnDisplayUncollected;
    Ref<ui::ICanBeSelected> btnDisplayNew;
    Ref<ui::ICanBeSelected> btnTypeAll;
    Ref<ui::ICanBeSelected> btnSteam;
    Ref<ui::ICanBeSelected> btnDiesel;
    Ref<ui::ICanBeSelected> btnElectric;
    Ref<ui::ICanBeSelected> btnMaglev;
    Ref<ui::ICanBeSelected> btnHyperloop;
    Ref<ui::ICanBeSelected> btnSortName;
    Ref<ui::ICanBeSelected> btnSortPower;
    Ref<ui::ICanBeSelected> btnSortNameGrey;
    Ref<ui::ICanBeSelected> btnSortPowerGrey;
    Ref<ui::ToggleButton> btnSearch;
    Ref<ui::TextInput> tiSearch;
    Ref<ui::IBaseControl> scSearchOpened;
    /// On a phone the display buttons hide behind this one.
    Ref<ui::ToggleButton> btnFilter;
    Ref<ui::IBaseControl> grpSubfilter;
    Ref<ui::NestedView> cfcMultiSlot;

private:
    void updateButtons(MuseumTrainsListViewData* viewData);
    std::string getDisplayType() const;
    std::string selectedEra() const;
    void updateFilters();
    void updateSort();
    void showFilterActive();

    void onMultiSlotDropDownFilterChange(int index);
    void onSubFilterTriggered();
    void toggleSearch();
    void onSearchChanged();
    void onMuseumLocoAdded(LocomotiveDefinition* locomotive);
    void onBtnDisplayGroupSelected(ui::ICanBeSelected* button);
    void onBtnTypeGroupSelected(ui::ICanBeSelected* button);

    void onBtnSortNameSelected(bool selected);
    void onBtnSortPowerSelected(bool selected);
    void onActiveSortSelected(ui::ICanBeSelected* active);
    void onBtnSortNameActivateSelected(bool selected);
    void onBtnSortPowerActivateSelected(bool selected);
    void onGreySortSelected(ui::ICanBeSelected* grey);
    /// Of the grey buttons, only the one of the current order hides.
    void showCurrentOrder();

    void onBtnBackTriggered();
    void onBtnCloseTriggered();
    void onItemAction(TrainPartDefinition* definition, std::string action);

    Ref<ui::TextInputWrapper> _tiSearchWrapper;
    core::Signal2<TrainPartDefinition*, std::string> _onItemAction;
    Ref<Locomotives> _locomotivesArrayForSort = make<Locomotives>();
    /// The lower-cased names of the locomotives listed, made once for each rebuild.
    std::unordered_map<const LocomotiveDefinition*, std::string> _nameKeys;
    Ref<ui::ICanBeSelected> _sortButton;
    std::vector<Ref<ui::ICanBeSelected>> _activeButtons;
    std::vector<Ref<ui::ICanBeSelected>> _disabledButtons;
    /// While the grey buttons take the states of the active ones, which is no choice of the player's.
    bool _copyingSortStates = false;
    Ref<ui::ToggleGroup> _btnDisplayGroup;
    Ref<ui::ToggleGroup> _btnTypeGroup;
    Ref<MultiSlotDropDownFilter> _multiSlotDropDownFilter;

    Ref<MuseumModel> museumModel;
    Ref<ITrackingService> trackingService;
    Ref<IGUIService> guiService;
};

} // namespace duzeva::game
