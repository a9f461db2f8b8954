#pragma once

#include "game/view/gui/BaseViewController.h"
#include "game/view/storage/IStorageScreenControllerDelegate.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::ui {
class IBaseControl;
class ListProvider;
class NestedView;
} // namespace duzeva::ui

namespace duzeva::game {

struct ControllerTables;
class BaseItemDTO;
class Definition;
class FilterItem;
class FiltersSetDTO;
class FiltersStructureStorage;
class FlagItemDTO;
class IDefinitionsDatabase;
class IExtensionsModel;
class IFiltersCompositeViewZentile;
class IGUIService;
class ILocalization;
class IPlayerModel;
class IPricesDefinitionsService;
class IStationModel;
class IStorageModel;
class MultiSlotDropDownFilter;
class NotificationButton;
class PlayerBonuses;
class PreviewScreenViewZentile;
class StorageAttributesController;
class StorageFilteredItem;
class StorageHeaderController;
class StorageItemsListController;
class StorageVO;
class StorageViewConfig;

/// What the player or a contractor keeps in storage, by category, by locomotive tier or by a search, with an item's
/// preview in place of the list. From here items are sold, placed on the station, switched on (extensions) or taken
/// to the construction yard. While it is open the list follows the storage, one changed card at a time.
class StorageScreenController final : public BaseViewController, public virtual IStorageScreenControllerDelegate {
public:
    static void describe(ClassBuilder<StorageScreenController>& c);

    bool cancelable() const override { return true; }
    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;
    void isblocked(bool blocked) override;
    void updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) override;

    void onStorageItemSell(BaseItemDTO* item) override;
    void onStorageItemUse(BaseItemDTO* item) override;
    void onStorageItemPreview(BaseItemDTO* item) override;
    void onStorageItemDisplayed(BaseItemDTO* item) override;
    ui::UIFactory* uiFactory() const override { return BaseViewController::uiFactory(); }
    core::Signal0& onInitedSignal() override { return BaseViewController::onInitedSignal(); }
    core::Signal0& onDeinitedSignal() override { return BaseViewController::onDeinitedSignal(); }
    Object* injectInto(Object* target) override { return BaseViewController::injectInto(target); }

    /// Lists a category: the forced definitions while there are some, else the items that its filter takes, else all.
    void showStorageItemsM(int setIndex, int filterIndex);
    void showStorageItems(const Ref<ui::ListProvider>& provider);
    /// Asks to place `amount` stored items on the station; none means one.
    void onListItemPlace(Definition* definition, std::optional<int> amount = std::nullopt);
    /// Asks how many flags to place: no more than lie in storage, nor than the stations have room for.
    void onListItemPlaceFlags(FlagItemDTO* item);
    void onListItemActivate(Definition* definition);
    /// Takes a locomotive or wagon to the construction yard, once its era is unlocked.
    void onListItemUse(BaseItemDTO* item);
    void onPreviewScreen(const std::string& action);
    void closePreviewScreen();
    void updatePreviewScreen();
    void onCloseView();
    void onShop();

    /// The current storage's items with some in it, then its owner's extensions.
    std::vector<Ref<StorageFilteredItem>> getAllItemsForStorage() const;
    std::vector<Ref<StorageFilteredItem>> getAllItemsForDefinitions(const std::vector<Ref<Definition>>& defs) const;
    std::vector<Ref<BaseItemDTO>> createStorageDTOs(const std::vector<Ref<StorageFilteredItem>>& items,
                                                    const FilterItem* filter, int tier) const;

    const Ref<StorageViewConfig>& config() const { return _config; }
    const Ref<ui::ListProvider>& currentDataProvider() const;
    const Ref<IFiltersCompositeViewZentile>& filtersController() const { return _controller; }
    const Ref<StorageHeaderController>& headerController() const { return _headerController; }
    const Ref<StorageItemsListController>& itemsListController() const { return _itemsListController; }
    const Ref<PreviewScreenViewZentile>& previewScreenView() const { return _previewScreenView; }
    const Ref<MultiSlotDropDownFilter>& multiSlotDropDownFilter() const { return _multiSlotDropDownFilter; }

    Ref<ui::IBaseControl> scEmptyText;
    Ref<ui::IBaseControl> grpBackground;
    Ref<ui::NestedView> cfItemDetailView;
    Ref<NotificationButton> btnStorage;
    Ref<NotificationButton> btnShop;
    Ref<ui::NestedView> cfcFilter;
    /// Holds the locomotive tier filter.
    Ref<ui::NestedView> cfcMultiSlot;

private:
    void createFilter();
    void setStorageFiltersSets(const std::vector<Ref<FiltersSetDTO>>& sets);
    void setCategoryCaption(const std::string& main, const std::optional<std::string>& sub);
    void onFilterChange();
    void onMultiSlotDropDownFilterChange(int selected);
    void onSearchInputChange();
    void onStorageHeaderCloseTrigger();
    void updateView();
    void updateNotifactionCounter();
    void onStorageModelUpdated(core::DispatcherEvent* event);
    void onPlayerMaterialsUpdated();
    void onStationExtensionChanged(core::DispatcherEvent* event);
    void onStorageNewItemsUpdated();
    void onShopNewItemsUpdated();
    int filtersSetIndex() const;
    int filterIndex() const;
    std::optional<std::string> searchString() const;
    bool searchDescending() const;
    StorageVO* currentStorageVO() const;
    FiltersStructureStorage* currentFilterDefinition() const;
    int placedFlags() const;
    int maxFlags() const;
    /// The storage model when the current station is the player's, for the marks of new items.
    const IStorageModel* newItemsSource() const;

    Ref<StorageViewConfig> _config;
    Ref<StorageHeaderController> _headerController;
    Ref<StorageItemsListController> _itemsListController;
    Ref<IFiltersCompositeViewZentile> _controller;
    Ref<PreviewScreenViewZentile> _previewScreenView;
    Ref<StorageAttributesController> _previewAttributes;
    Ref<MultiSlotDropDownFilter> _multiSlotDropDownFilter;
    bool _initializationInProgress = false;

    Ref<IStorageModel> storageModel;
    Ref<IExtensionsModel> extensionsModel;
    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<IStationModel> stationModel;
    Ref<IPlayerModel> playerModel;
    Ref<IGUIService> guiService;
    Ref<PlayerBonuses> playerBonuses;
    Ref<IPricesDefinitionsService> pricesDefinitionsService;
};

/// Maps the storage screen.
void registerStorageViews(ControllerTables& tables);

} // namespace duzeva::game
