/*
 * Declares the phone's version of the storage panel behind the same interface as the tablet's, so
 * its owner can drive either one through refreshStorage, updateState and the other overrides. The
 * category id and the sub-category index are the state that outside code can read, while the rail
 * type and train set are cached from the train.
 */
#pragma once

#include "game/view/trains/assembly/filter/ICYFilterStorageControllerZentile.h"

#include <array>
#include <optional>
#include <string>

namespace duzeva::ui {
class IBaseControl;
class ICanBeSelected;
class IHaveInteraction;
class NestedView;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class FiltersCompositeView2Zentile;
class FiltersStructureCY;
class ICYFilterStorageControllerDelegateZentile;
class IStorageModel;
class ITrain;
class MultiSlotDropDownFilter;
class TrainSetDefinition;

/// The phone's storage filter panel: a filter bar of two rows in a nested view, whose position each screen state
/// forces, and the send toggle, which keeps the shop button off while the send buttons are open.
class CYFilterStorageControllerMobile2Zentile final : public ICYFilterStorageControllerZentile {
public:
    static void describe(ClassBuilder<CYFilterStorageControllerMobile2Zentile>& c);

    using Position = std::array<int, 2>;

    CYFilterStorageControllerMobile2Zentile(ICYFilterStorageControllerDelegateZentile* cyView, Ref<ui::View> view,
                                            Ref<IStorageModel> storageModel);

    void refreshStorage() override;
    void showCancelArea(bool visibility, bool selected) override;
    void updateState(bool stateChanged) override;
    void onBtnShopTriggered() override;
    void close() override;
    void dispose() override;

    // Returns a reference to the member itself, so it follows later category changes; take a copy
    // to keep the value across one.
    const std::optional<std::string>& selectedCategoryId() const { return _selectedCategoryId; }
    int selectedSubCategoryIndex() const { return _selectedSubCategoryIndex; }
    const Ref<FiltersCompositeView2Zentile>& filterBar() const { return _controller; }
    std::string categoryUId() const;

    Ref<ui::IHaveInteraction> btnShop;
    Ref<ui::ICanBeSelected> btnSend;
    Ref<ui::IBaseControl> scDragHere;

private:
    // Answers from the cached definition, not from the train, so it is only as fresh as the last
    // assignment of _trainSetDef.
    bool hasLocomotiveSet() const { return static_cast<bool>(_trainSetDef); }
    bool isLocomotiveFilter() const;
    Ref<ITrain> train() const;
    void onSendToggleButtonChanged(bool selected);
    void onSubCategoryChange();
    void onMultiSlotDropDownFilterChange(int selected);
    // An empty forcedFirstPosition means that no position is forced, which stays distinct from {0,
    // 0}, a real pair of indexes.
    void refreshFilter(std::optional<Position> forcedFirstPosition, bool showMainFilter);
    void showStorageItems();
    void updateTrainParams(std::optional<Position> forcedFilterPosition, bool showMainFilter, bool forceUpdate);

    Ref<IStorageModel> _storageModel;
    // Weak, so the panel does not keep its delegate alive; lock it for each use and handle a null
    // result.
    Weak<ICYFilterStorageControllerDelegateZentile> _cyView;
    Ref<ui::View> _view;
    Ref<FiltersStructureCY> _cyFilters;
    Ref<MultiSlotDropDownFilter> _multiSlotDropDownFilter;
    Ref<FiltersCompositeView2Zentile> _controller;
    std::optional<std::string> _railType;
    Ref<TrainSetDefinition> _trainSetDef;
    Ref<ui::NestedView> _filterCfcComponent;
    std::optional<std::string> _selectedCategoryId;
    int _selectedSubCategoryIndex = 0;
};

} // namespace duzeva::game
