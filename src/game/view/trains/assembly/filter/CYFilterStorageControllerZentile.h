#pragma once

#include "game/view/trains/assembly/filter/ICYFilterStorageControllerZentile.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::ui {
class IBaseControl;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
class ToggleButton;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class ArrowsController;
class FiltersSetDTO;
class FiltersStructureCY;
class ICYFilterStorageControllerDelegateZentile;
class IStorageModel;
class ITrain;
class MultiSlotDropDownFilter;
class SelectableListControlContext;
class TrainSetDefinition;

/// The tablet's storage filter panel: the locomotive toggle, the wagon categories and their filters in two lists,
/// the locomotive tier menu, three step icons and a message box. The category follows the screen's state: the
/// locomotives first, then the locomotive's train set or all wagons, then none once the train is complete.
class CYFilterStorageControllerZentile final : public ICYFilterStorageControllerZentile {
public:
    static void describe(ClassBuilder<CYFilterStorageControllerZentile>& c);

    CYFilterStorageControllerZentile(ICYFilterStorageControllerDelegateZentile* cyView, Ref<ui::View> view,
                                     Ref<IStorageModel> storageModel);

    void refreshStorage() override;
    void showCancelArea(bool visibility, bool selected) override;
    void updateState(bool stateChanged) override;
    void onBtnShopTriggered() override;
    void close() override {}
    void dispose() override;

    /// The category shown: "locomotives", a wagon category, or none.
    const std::optional<std::string>& filtersSetId() const { return _selectedCategoryId; }
    int filterIndex() const;
    std::string categoryUId() const;
    /// The selection of the wagon categories.
    const Ref<SelectableListControlContext>& mainCategoryContext() const { return _listMainCategoryContext; }
    /// The locomotive tier menu.
    const Ref<MultiSlotDropDownFilter>& tierFilter() const { return _multiSlotDropDownFilter; }

    Ref<ui::IHaveInteraction> btnShop;
    Ref<ui::ToggleButton> btnLocomotive;
    Ref<ui::ToggleButton> btnSwapLocomotive;
    Ref<ui::ListControl> listMainCategory;
    Ref<ui::ListControl> listSubCategory;
    Ref<ui::IBaseControl> scMessageBox;
    Ref<ui::IHaveText> lblMessage;
    Ref<ui::IBaseControl> scDragHere;
    Ref<ui::IHaveSkin> imgState1Icon;
    Ref<ui::IHaveSkin> imgState2Icon;
    Ref<ui::IHaveSkin> imgState3Icon;

private:
    Ref<ITrain> train() const;
    void setFiltersSetId(const std::optional<std::string>& value);
    void reloadMainCategories();
    void reloadSubCategories();
    void onBtnLocomotiveChange();
    void onMainCategoryChange();
    void onSubCategoryChange();
    void reloadStorageItems(const std::optional<std::string>& category, int index);
    void onMultiSlotDropDownFilterChange(int selected);
    void updateTrainParams(bool forceUpdate);
    void updateMessageBox();
    void setToggles(bool selected);
    int indexOfSet(const std::string& id) const;

    Ref<IStorageModel> _storageModel;
    Weak<ICYFilterStorageControllerDelegateZentile> _cyView;
    Ref<ui::View> _view;
    std::optional<std::string> _selectedCategoryId;
    Ref<FiltersStructureCY> _cyFilters;
    Ref<MultiSlotDropDownFilter> _multiSlotDropDownFilter;
    std::vector<Ref<FiltersSetDTO>> _mainListData;
    bool _locoSwapMode = false;
    Ref<SelectableListControlContext> _listMainCategoryContext;
    Ref<SelectableListControlContext> _listSubCategoryContext;
    std::optional<std::string> _railType;
    Ref<TrainSetDefinition> _trainSetDef;
    Ref<ArrowsController> _arrowController;
};

/// The filter structure of the yard's storage, fitted to trains, from the static data.
Ref<FiltersStructureCY> makeYardFilters();

} // namespace duzeva::game
