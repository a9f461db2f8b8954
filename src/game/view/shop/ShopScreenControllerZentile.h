#pragma once

#include "game/view/gui/BaseViewController.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::ui {
class IBaseControl;
class IHaveInteraction;
class ListProvider;
class NestedView;
} // namespace duzeva::ui

namespace duzeva::game {

struct ControllerTables;
class BaseItemDTO;
class IBuyValidationService;
class IDefinitionsDatabase;
class IExtensionsModel;
class IFiltersCompositeViewZentile;
class IGameSettingsDefinitions;
class IPlayerModel;
class IPricesDefinitionsService;
class ISpecialOfferModel;
class IShopStructure;
class IStationModel;
class IStorageModel;
class MultiSlotDropDownFilter;
class NotificationButton;
class PreviewScreenViewZentile;
class ShopHeaderControllerZentile;
class ShopHelperZentile;
class ShopItemsListControllerActionZentile;
class ShopItemsListControllerZentile;
class ShopPrices;
class ShopViewConfig;

/// The shop where the player spends what the trains earn: a two-level category bar with a search, a header with the
/// category and the owner's money, and a paged list of tiles. Buying, asking about a pack and the storage button each
/// become an event on the game; while it is open the shop follows the models, so its tiles stay true.
class ShopScreenControllerZentile final : public BaseViewController {
public:
    /// The id of the sub-category that lists every extension.
    static constexpr const char* SUB_EXTENSION_ALL = "ext_all";

    static void describe(ClassBuilder<ShopScreenControllerZentile>& c);

    bool cancelable() const override { return true; }
    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;
    void isblocked(bool blocked) override;
    void updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) override;

    /// Asks to buy the price for the shop's owner.
    void buyItem(const std::string& priceId);
    /// Stamps the tile of the price.
    void showPurchaseAnimation(const std::string& priceId);
    const Ref<ShopViewConfig>& configData() const { return _config; }
    const Ref<ui::ListProvider>& currentListDataProvider() const;
    /// The offer of the listed special-offer sub-category, if one is listed.
    const std::optional<std::string>& specialOfferId() const { return _specialOfferId; }

    /// The prices of every valid special offer in the layout, in layout order, repeats included.
    static std::vector<std::string> getSpecialOfferPrices(const IShopStructure& shopStructure,
                                                          const ISpecialOfferModel& specialOfferModel);

    // The parts, for whoever drives the screen in a test or a script.
    const Ref<IFiltersCompositeViewZentile>& filtersController() const { return _filtersController; }
    const Ref<ShopHeaderControllerZentile>& headerController() const { return _headerController; }
    const Ref<ShopItemsListControllerZentile>& itemsListController() const { return _itemsListController; }
    /// Null when the view has no room for one.
    const Ref<PreviewScreenViewZentile>& previewScreenView() const { return _previewScreenView; }

    Ref<NotificationButton> btnStorage;
    Ref<NotificationButton> btnShop;
    Ref<ui::IHaveInteraction> btnBack;
    Ref<ui::IBaseControl> grpBackground;
    Ref<ui::NestedView> cfItemDetailView;
    /// Holds the locomotive tier filter.
    Ref<ui::NestedView> cfcMultiSlot;
    /// Holds the phone's category bar.
    Ref<ui::NestedView> cfcFilter;

private:
    void createFilter();
    void onCategoryChange();
    void onCategoryGemsTrigger();
    void onItemTriggered(ShopItemsListControllerActionZentile* action);
    void onItemInfoTriggered(BaseItemDTO* item);
    void closePreviewScreen();
    void onPreviewScreen(const std::string& action);
    void updatePreviewScreen();
    void onBtnCloseTriggered();
    void onOpenStorageFromShop();
    void onMultiSlotDropDownOpen();
    void onMultiSlotDropDownFilterChange(int index);
    void updateNotifactionCounter(bool recount);
    void setShopStructureData();
    void onViewCategoryChanged();
    void updateHeader(int main, int sub);
    void onForcedPrices();
    void showPricesInList(const Ref<ShopPrices>& sub, int filterBySlots);
    void onSearchStringChanged();
    void updateCurrentDTOs();
    void onStorageUpdated(core::DispatcherEvent* event);
    void onStationExtensionChanged(core::DispatcherEvent* event);
    void onPurchased(core::DispatcherEvent* event);
    void onNewSpecialOffer(core::DispatcherEvent* event);
    void onModelChanged();
    void onNewItemsUpdated();
    std::optional<std::string> emptyText(const ShopPrices& sub) const;
    int displayIndex(const ShopPrices& sub, const std::vector<Ref<BaseItemDTO>>& items) const;

    Ref<ShopViewConfig> _config;
    Ref<IFiltersCompositeViewZentile> _filtersController;
    Ref<ShopHeaderControllerZentile> _headerController;
    Ref<ShopItemsListControllerZentile> _itemsListController;
    Ref<MultiSlotDropDownFilter> _multiSlotDropDownFilter;
    Ref<PreviewScreenViewZentile> _previewScreenView;
    bool _windowJustOpened = false;
    bool _ignoreClearingNotificationCounter = false;
    std::optional<std::string> _specialOfferId;

    Ref<IPlayerModel> playerModel;
    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<ISpecialOfferModel> specialOfferModel;
    Ref<IExtensionsModel> extensionsModel;
    Ref<IStationModel> stationModel;
    Ref<ShopHelperZentile> shopHelperZentile;
    Ref<IBuyValidationService> _validationService;
    Ref<IStorageModel> storageModel;
    Ref<IPricesDefinitionsService> pricesDefinitionsService;
    Ref<IGameSettingsDefinitions> gameSettings;
};

/// Maps the shop screen.
void registerShopViews(ControllerTables& tables);

} // namespace duzeva::game
