/*
 * Runs the shop window: turns the chosen category, slot filter, forced prices or search text into
 * a list of items, and routes clicks to a purchase request, the preview or the information dialog.
 * created() builds the parts and subscribes to model events; init() then supplies the config that
 * the later steps read, so handlers that need it check for it first. Changes of category or slot
 * filter pass through onViewCategoryChanged, which rebuilds the list and the header. A purchase
 * leaves as an event and its result comes back to onPurchased.
 */
#include "game/view/shop/ShopScreenControllerZentile.h"

#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/INewItems.h"
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/definitions/IShopStructure.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/ShopCollection.h"
#include "game/definitions/ShopPrices.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/BulkItemDTO.h"
#include "game/model/items/FilterDTO.h"
#include "game/model/items/ShopSearchService.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/GameComponents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/shop/IBuyValidationService.h"
#include "game/model/shop/ISpecialOfferModel.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/shop/ShopHelperZentile.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/shop/SpecialOfferVO.h"
#include "game/model/station/ExtensionEvents.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageEvents.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/items/FiltersCompositeView2Zentile.h"
#include "game/view/items/FiltersCompositeViewRendererZentile.h"
#include "game/view/items/FiltersCompositeViewZentile.h"
#include "game/view/shop/ShopHeaderControllerZentile.h"
#include "game/view/shop/ShopItemsListControllerZentile.h"
#include "game/view/shop/ShopStructureDTOZentile.h"
#include "game/view/storage/preview/PreviewScreenViewZentile.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "game/view/widgets/NotificationButton.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/RequirementsAttributesController.h"
#include "game/view/widgets/attributes/ShopAttributesController.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Sort.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/util/UIUtils.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

constexpr double MAX_WINDOW_WIDTH = 3180;
constexpr double WINDOW_OFFSET = 99;
constexpr const char* COLLECTION_LOCOMOTIVE = "locomotive";
// Reference ids of a price list. The first two choose which number goes into the text of an empty
// list, and the third sets the flag passed to the header.
constexpr const char* REFERENCE_SO = "so";
constexpr const char* REFERENCE_VO = "vo";
constexpr const char* REFERENCE_EVENT = "event";

/// Whether the item leaves the shop for the information dialog. That dialog lists what a mystery depot may hold, so it
/// takes a depot and a pack of depots. Any other pack shows in the preview, as the item it holds, with its amount:
/// sent away, it would find no dialog, and the preview's arrows would close the preview on reaching it.
bool showsItsInformationElsewhere(const BaseItemDTO& item, const std::string& type) {
    if (type == ObjectType::MYSTERY_DEPOT) {
        return true;
    }
    if (type != ObjectType::BULK) {
        return false;
    }
    const auto pack = as<BulkItemDTO>(&item);
    const Ref<BaseItemDTO> first = pack ? pack->getBulkItemAt(0) : nullptr;
    // The first item stands for the whole pack. If the item cannot be read as a pack, or has no
    // first item, there is nothing to preview and it goes to the dialog as well.
    return !first || first->objectTypeId() == ObjectType::MYSTERY_DEPOT;
}

// Without a localization the bare key comes back and the values are dropped.
std::string text(const std::string& key, const std::vector<Value>& values = {}) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key, values) : key;
}

} // namespace

void ShopScreenControllerZentile::describe(ClassBuilder<ShopScreenControllerZentile>& c) {
    using T = ShopScreenControllerZentile;
    // The controls named in OptionalControls are checked for null before they are used in this
    // class. cfcMultiSlot is not among them and is passed on unchecked, so a view for this screen
    // has to supply it.
    c.base<BaseViewController>()
        .inject(&T::playerModel)
        .inject(&T::definitionsDatabase)
        .inject(&T::specialOfferModel)
        .inject(&T::extensionsModel)
        .inject(&T::stationModel)
        .inject(&T::shopHelperZentile)
        .inject(&T::_validationService)
        .inject(&T::storageModel)
        .inject(&T::pricesDefinitionsService)
        .inject(&T::gameSettings)
        .view(&T::_view, "shopView_xml")
        .component(&T::btnStorage, "btnStorage")
        .component(&T::btnShop, "btnShop")
        .component(&T::btnBack, "btnBack")
        .component(&T::grpBackground, "grpBackground")
        .component(&T::cfItemDetailView, "cfItemDetailView")
        .component(&T::cfcMultiSlot, "cfcMultiSlot")
        .component(&T::cfcFilter, "cfcFilter")
        .extension(
            OptionalControls{{"btnStorage", "btnShop", "btnBack", "grpBackground", "cfItemDetailView", "cfcFilter"}});
}

void ShopScreenControllerZentile::created() {
    BaseViewController::created();
    using T = ShopScreenControllerZentile;
    // Events can arrive between created() and init(), when _config is still null. A new handler
    // that reads the config must check it, as onPurchased and onNewItemsUpdated do.
    addContextListener(MaterialsModelEvent::MATERIALS_UPDATED, bound(this, &T::onModelChanged));
    addContextListener(StorageModelEvent::STORAGE_UPDATED, bound(this, &T::onStorageUpdated));
    addContextListener(PlayerModelEvent::LEVEL_CHANGED, bound(this, &T::onModelChanged));
    addContextListener(SpecialOfferModelEvent::NEW_OFFER, bound(this, &T::onNewSpecialOffer));
    addContextListener(ExtensionsModelEvent::EXTENSION_ADDED, bound(this, &T::onModelChanged));
    addContextListener(ExtensionsModelEvent::EXTENSION_CHANGED, bound(this, &T::onModelChanged));
    addContextListener(StationModelEvent::STATION_EXTENSIONS_CHANGED, bound(this, &T::onStationExtensionChanged));
    addContextListener(ShopEvent::PURCHASED, bound(this, &T::onPurchased));
    addContextListener(StorageModelEvent::STORAGE_NEW_ITEM_COUNTER_UPDATED, bound(this, &T::onNewItemsUpdated));
    addContextListener(PricesDefinitionsServiceEvent::SHOP_NEW_ITEM_COUNTER_UPDATED,
                       bound(this, &T::onNewItemsUpdated));

    // The header and the list are registered as sub-controllers. The filters and the preview are
    // not, so blocking and closing the filters, and ending both objects in destroy(), is done by
    // hand.
    _headerController = addSubController(make<ShopHeaderControllerZentile>(_view));
    _headerController->onCloseTrigger().add(bound(this, &T::onBtnCloseTriggered));
    createFilter();
    _itemsListController = addSubController(make<ShopItemsListControllerZentile>(_view));
    _itemsListController->onAction().add(bound(this, &T::onItemTriggered));
    if (btnStorage) {
        btnStorage->onTriggered().add(bound(this, &T::onOpenStorageFromShop));
    }
    if (btnBack) {
        btnBack->onTriggered().add(bound(this, &T::onBtnCloseTriggered));
    }
    _multiSlotDropDownFilter =
        make<MultiSlotDropDownFilter>(cfcMultiSlot, uiFactory(), bound(this, &T::onMultiSlotDropDownOpen),
                                      bound(this, &T::onMultiSlotDropDownFilterChange));
    // Without a detail control there is no preview, and _previewScreenView stays null for the
    // whole life of the screen. That is why the other methods test it before each use.
    if (cfItemDetailView) {
        _previewScreenView = make<PreviewScreenViewZentile>(cfItemDetailView, uiFactory(), _validationService);
        _previewScreenView->onAction().add(bound(this, &T::onPreviewScreen));
        const auto attributes = make<ShopAttributesController>(
            uiFactory(),
            make<AttributeRendererFactory>(make<ZentileUIFactory>(uiFactory(), _previewScreenView->scAttributes)));
        attributes->hideTrainProfit(true);
        _previewScreenView->addAttributesController(attributes);
        _previewScreenView->addRequaAttributesController(make<RequirementsAttributesController>(
            _validationService,
            make<AttributeRendererFactory>(make<ZentileUIFactory>(uiFactory(), _previewScreenView->scAttributesReq)),
            false));
    }
}

// Picks one of two filter views. The mobile one lives in its own container, so a mobile view
// without cfcFilter takes the other one, which finds its controls in the component map of the
// whole view. Both offer the same signals, so the wiring below is shared.
void ShopScreenControllerZentile::createFilter() {
    const Class* renderer = &classOf<FiltersCompositeViewRendererZentile>();
    if (ui::ViewFactory::isMobile() && cfcFilter) {
        _filtersController = make<FiltersCompositeView2Zentile>(cfcFilter, uiFactory(), renderer, false);
    } else {
        _filtersController = make<FiltersCompositeViewZentile>(_view->componentsMap(), uiFactory(), renderer, false);
    }
    using T = ShopScreenControllerZentile;
    _filtersController->onGemsTrigger().add(bound(this, &T::onCategoryGemsTrigger));
    _filtersController->onSearchChange().add(bound(this, &T::onSearchStringChanged));
    _filtersController->onFilterChange().add(bound(this, &T::onCategoryChange));
    _filtersController->onSubFilterVisibilityChange().add(bound(this, &T::onViewCategoryChanged));
}

void ShopScreenControllerZentile::init() {
    BaseViewController::init();
    // Data of another type, or none, ends the setup here and leaves the previous config in place.
    const auto config = as<ShopViewConfig>(data());
    if (!config) {
        return;
    }
    // Setting the filter data may report a category change. While this flag is set,
    // onCategoryChange still builds the list but returns before it clears the counters, so opening
    // the shop alone does not mark the first category's items as seen.
    _ignoreClearingNotificationCounter = true;
    // Has to be set before the structure data, because showPricesInList reads it when it builds
    // the first list.
    _windowJustOpened = true;
    _config = config;
    // Recounts the new items before the filters receive the structure as their source of counters.
    // The later call to updateNotifactionCounter passes false because this count is still fresh.
    _config->shopStructure->recalculateItems(pricesDefinitionsService);
    setShopStructureData();
    updateCurrentDTOs();
    updateNotifactionCounter(false);
    _ignoreClearingNotificationCounter = false;
    // Brings the window to its starting state, with the list and the filters visible and the
    // preview hidden, even if a preview was open when the screen was last left.
    closePreviewScreen();
}

void ShopScreenControllerZentile::deinit() {
    BaseViewController::deinit();
    _filtersController->close(true);
}

void ShopScreenControllerZentile::destroy() {
    BaseViewController::destroy();
    if (_filtersController) {
        _filtersController->dispose();
    }
    if (_previewScreenView) {
        _previewScreenView->destroy();
        _previewScreenView = nullptr;
    }
}

void ShopScreenControllerZentile::isblocked(bool blocked) {
    BaseViewController::isblocked(blocked);
    // The filters are not a sub-controller, so the blocked state has to be handed to them here.
    _filtersController->isblocked(blocked);
}

void ShopScreenControllerZentile::updateSize(double stageWidth, double stageHeight, double maxWidth,
                                             bool stretchHeight) {
    BaseViewController::updateSize(stageWidth, stageHeight, maxWidth, stretchHeight);
    if (grpBackground) {
        // The background follows the stage width with this window's own limit and offset. maxWidth
        // and stretchHeight matter only to the base class call above.
        ui::UIUtils::updateWindowSize(grpBackground, stageWidth, MAX_WINDOW_WIDTH, WINDOW_OFFSET);
    }
}

const Ref<ui::ListProvider>& ShopScreenControllerZentile::currentListDataProvider() const {
    return _itemsListController->currentListDataProvider();
}

void ShopScreenControllerZentile::setShopStructureData() {
    const auto dto = make<ShopStructureDTOZentile>(_config->shopStructure);
    // A negative value means that no slot filter is forced, while 0 is a forced value like any
    // other. It is set before the filter data, so that a list built in response to that data
    // already uses it.
    if (_config->forcedSlotsFilter >= 0) {
        _multiSlotDropDownFilter->setSelected(_config->forcedSlotsFilter, false);
    }
    _filtersController->setFilterData(dto->mainList(), dto->structureDefinitionId(), _config->forcedIndexCategories,
                                      _config->searchFilterData(), as<INewItems>(_config->shopStructure.get()));
    // One flag drives both buttons in opposite ways: a shop opened from CY shows the way back, and
    // any other shop shows the way to the storage.
    if (btnStorage) {
        btnStorage->setVisible(!_config->isOpenedFromCY);
    }
    if (btnBack) {
        btnBack->setVisible(_config->isOpenedFromCY);
    }
}

void ShopScreenControllerZentile::onCategoryChange() {
    closePreviewScreen();
    onViewCategoryChanged();
    // The list has been rebuilt by now. Only the clearing of counters is skipped during init() or
    // without a config.
    if (_ignoreClearingNotificationCounter || !_config) {
        return;
    }
    const auto sub = _config->shopStructure->getPricesCollection(_filtersController->selectedMainCategoryIndex(),
                                                                 _filtersController->selectedSubCategoryIndex());
    // Showing a category counts as seeing its items. The service is cleared price by price, then
    // the structure is recounted, because the filters take their numbers from the structure and
    // not from the service. An empty price list changes nothing and needs no recount.
    if (sub && !sub->ignoreNotifCounter()) {
        for (const auto& priceId : sub->getPrices()) {
            pricesDefinitionsService->clearNewItemsCounter(priceId);
        }
        if (!sub->getPrices().empty()) {
            _config->shopStructure->recalculateItems(pricesDefinitionsService);
        }
    }
    _filtersController->updateNewItemsCounter(as<INewItems>(_config->shopStructure.get()));
}

void ShopScreenControllerZentile::onCategoryGemsTrigger() {
    dispatch(make<PaymentEvent>(PaymentEvent::REQUESTED_OPEN_GEMS_OFFER));
}

void ShopScreenControllerZentile::onViewCategoryChanged() {
    if (!_config) {
        return;
    }
    const int main = _filtersController->selectedMainCategoryIndex();
    const int sub = _filtersController->selectedSubCategoryIndex();
    const auto collection = _config->shopStructure->getCollection(main);
    // The slot drop-down belongs to the locomotive collection and shows only while the
    // subcategories are visible as well.
    const bool locomotives =
        collection && collection->collectionId() == COLLECTION_LOCOMOTIVE && _filtersController->isSubFilterVisible();
    _multiSlotDropDownFilter->setVisible(locomotives);
    // Forced prices replace the list of whichever category is selected, while the header below
    // still follows the selection.
    if (_config->forcedPrices) {
        onForcedPrices();
    } else {
        showPricesInList(_config->shopStructure->getPricesCollection(main, sub), _multiSlotDropDownFilter->selected());
    }
    updateHeader(main, sub);
}

// The caller must have checked forcedPrices, since it is dereferenced here. The list is built with
// a slot filter of 0 and opens at its first item, whatever position was stored for the category.
void ShopScreenControllerZentile::onForcedPrices() {
    const auto items =
        shopHelperZentile->createPricesDTOs(_config->ownerId(), _config->stationUId, 0, &*_config->forcedPrices);
    _itemsListController->setListData(ui::ListProvider::createFrom(items), _filtersController->categoryUId(), 0, true);
}

// Finds the item at which the list opens: the last one before the first price above the player's
// level. At level 10, prices of levels 4, 8, 12 and 9 give index 1, because the loop stops at 12
// and does not reach 9; the result is thus most useful for items in rising order of level. An item
// without a price definition counts as reachable. An empty list, or a first item that is already
// too high, gives 0.
int ShopScreenControllerZentile::displayIndex(const ShopPrices& sub, const std::vector<Ref<BaseItemDTO>>& items) const {
    if (sub.isSpecialOffer()) {
        return 0;
    }
    const auto player = playerModel->duzevaPlayer();
    // With no player the level is 0, so the loop stops at the first price with a level of 1 or
    // more.
    const int playerLevel = player ? player->level() : 0;
    int index = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& price = items[i]->priceDefinition();
        if (price && price->level() > playerLevel) {
            break;
        }
        index = static_cast<int>(i);
    }
    // A theme that the player lacks opens at its start.
    if (sub.themeId()) {
        const auto extension = extensionsModel->getExtensionByThemeId(*sub.themeId());
        const auto owned = extensionsModel->getExtensionModel(ObjectType::PLAYER);
        // A missing extensions model for the player counts as not owning the theme. If no
        // extension belongs to the theme id, the index found by level stands.
        if (extension && !(owned && owned->hasExtensionId(extension->id()))) {
            return 0;
        }
    }
    return index;
}

std::optional<std::string> ShopScreenControllerZentile::emptyText(const ShopPrices& sub) const {
    const auto& key = sub.emptyLocalizationKey();
    // No key means no message, and the list controller then uses its own default text.
    if (!key) {
        return std::nullopt;
    }
    const auto reference = sub.referenceId().value_or("");
    // The number shown is the current SO level. Without GameComponents this case falls through to
    // the last line, and the text is fetched without a value.
    if (reference == REFERENCE_SO && GameComponents::instance) {
        return text(*key, {Value(std::to_string(GameComponents::instance->getStateLevel(GameComponents::SO)))});
    }
    if (reference == REFERENCE_VO) {
        return text(*key, {Value(std::to_string(gameSettings->getSettingInt(GameSettingId::SO_SWITCH_LEVEL)))});
    }
    return text(*key);
}

void ShopScreenControllerZentile::showPricesInList(const Ref<ShopPrices>& sub, int filterBySlots) {
    // Forgotten before anything else, even when there is no price list to show, so that
    // onNewSpecialOffer does not rebuild the list for an offer that the player has left.
    _specialOfferId.reset();
    // Without a price list the method returns and the list keeps the items it had.
    if (!sub) {
        return;
    }
    std::vector<Ref<BaseItemDTO>> items;
    if (sub->isSpecialOffer()) {
        _specialOfferId = sub->specialOfferId();
        if (specialOfferModel->isOfferValid(*_specialOfferId)) {
            const auto offer = specialOfferModel->getOffer(*_specialOfferId);
            items = shopHelperZentile->createPricesDTOs(_config->ownerId(), _config->stationUId, filterBySlots,
                                                        &offer->getPrices(), *_specialOfferId);
        } else {
            // An offer that is not valid is requested, and the list is set empty for now. When
            // NEW_OFFER arrives with the remembered id, onNewSpecialOffer comes back through here,
            // and a valid offer then fills the list.
            dispatch(make<SpecialOfferRequestEvent>(SpecialOfferRequestEvent::REQUEST, *_specialOfferId));
        }
    } else {
        items = shopHelperZentile->createPricesDTOs(_config->ownerId(), _config->stationUId, filterBySlots,
                                                    &sub->getPrices());
    }
    // Needs the filled vector, so it has to run before items is moved into the provider below.
    const int index = displayIndex(*sub, items);
    bool ignorePosition = _filtersController->isInSearch();
    const auto selected = _filtersController->listSubSelectedItem();
    // The first time this subcategory is selected after opening, the list starts at the computed
    // index and not at a position stored earlier. The flag is cleared only in this case, so
    // visiting other subcategories first does not use it up.
    if (_windowJustOpened && selected && selected->id() == SUB_EXTENSION_ALL) {
        ignorePosition = true;
        _windowJustOpened = false;
    }
    _itemsListController->setListData(ui::ListProvider::createFrom(std::move(items)), _filtersController->categoryUId(),
                                      index, ignorePosition, emptyText(*sub));
}

// Dereferences _config without a check, so callers must have tested it, as onViewCategoryChanged
// does.
void ShopScreenControllerZentile::updateHeader(int main, int sub) {
    const auto collection = _config->shopStructure->getCollection(main);
    if (!collection) {
        return;
    }
    const std::string mainTitle = text(collection->nameLocaKey());
    const auto prices = _config->shopStructure->getPricesCollection(main, sub);
    // Without a price list for the subcategory, the header shows the main title alone and the
    // event flag is off.
    if (!prices) {
        _headerController->setCategory(mainTitle, std::nullopt, false);
        return;
    }
    std::optional<std::string> subTitle;
    // An empty key leaves the subtitle unset, so the header is not given the translation of an
    // empty key.
    if (!prices->nameLocalizationKey().empty()) {
        subTitle = text(prices->nameLocalizationKey());
    }
    _headerController->setCategory(mainTitle, subTitle, prices->referenceId() == REFERENCE_EVENT);
}

void ShopScreenControllerZentile::onSearchStringChanged() {
    // Closed while the list still holds the old items, because closing scrolls the list to the
    // item that was in the preview.
    closePreviewScreen();
    const auto searchText = _filtersController->searchText();
    // With no search text the list stays as it is; going back to a category's items is left to the
    // category handlers.
    if (!searchText || !_config) {
        return;
    }
    auto candidates = _config->shopStructure->getAllPriceIds();
    // The prices of valid special offers are added to the ids of the structure, so that a search
    // covers them too.
    const auto offers = getSpecialOfferPrices(*_config->shopStructure, *specialOfferModel);
    candidates.insert(candidates.end(), offers.begin(), offers.end());
    const auto matches = ShopSearchService::find(*searchText, candidates);
    // A slot filter of 0 is passed here, and not the drop-down's selection, which may have been
    // made for another category.
    auto items = shopHelperZentile->createPricesDTOs(_config->ownerId(), _config->stationUId, 0, &matches);
    const auto order = _filtersController->searchDescending() ? &ShopHelperZentile::descendingLevelFunction
                                                              : &ShopHelperZentile::ascendingLevelFunction;
    // The sort is stable, so items that the chosen comparison treats as equal stay in the order
    // they had before it.
    stableSort(items, [order](const Ref<BaseItemDTO>& a, const Ref<BaseItemDTO>& b) { return order(a, b); });
    _itemsListController->setListDataSearch(ui::ListProvider::createFrom(std::move(items)));
}

std::vector<std::string>
ShopScreenControllerZentile::getSpecialOfferPrices(const IShopStructure& shopStructure,
                                                   const ISpecialOfferModel& specialOfferModel) {
    std::vector<std::string> prices;
    for (int i = 0; i < shopStructure.getCollectionsNum(); ++i) {
        const auto collection = shopStructure.getCollection(i);
        if (!collection) {
            continue;
        }
        for (const auto& sub : collection->getSubcategories()) {
            // The order of the tests matters: only a special offer has its offer id dereferenced,
            // and only a valid offer is fetched and dereferenced below.
            if (!sub->isSpecialOffer() || !specialOfferModel.isOfferValid(*sub->specialOfferId())) {
                continue;
            }
            const auto& offerPrices = specialOfferModel.getOffer(*sub->specialOfferId())->getPrices();
            prices.insert(prices.end(), offerPrices.begin(), offerPrices.end());
        }
    }
    return prices;
}

void ShopScreenControllerZentile::onItemTriggered(ShopItemsListControllerActionZentile* action) {
    const auto& item = action->itemDto;
    if (action->action == ShopItemsListControllerActionZentile::BUY_TRIGGERED) {
        buyItem(item->priceId());
    } else if (action->action == ShopItemsListControllerActionZentile::DISPLAYED) {
        // A tile that reports itself as displayed counts as seen, so the new-item counter is
        // cleared for its price alone.
        pricesDefinitionsService->clearNewItemsCounter(item->priceId());
    } else if (action->action == ShopItemsListControllerActionZentile::INFO_ITEM_TRIGGERED) {
        onItemInfoTriggered(item);
    }
}

// Only sends the request. The stamp on the tile and the closing after a purchase wait for the
// PURCHASED event, which arrives in onPurchased.
void ShopScreenControllerZentile::buyItem(const std::string& priceId) {
    if (!_config) {
        return;
    }
    const auto event = make<ShopEvent>(ShopEvent::REQUESTED_BUY_ITEM, priceId, _config->ownerId());
    if (_config->isOpenedFromCY) {
        event->buildableToStorage = true;
    }
    dispatch(event);
}

// Opens the preview for an item. Each early return closes the preview first, so stepping with the
// arrows to something that cannot be previewed leads back to the list. The null check is part of
// this, because onPreviewScreen passes null when it finds no item at the target place.
void ShopScreenControllerZentile::onItemInfoTriggered(BaseItemDTO* item) {
    if (!item || !_config) {
        closePreviewScreen();
        return;
    }
    const auto price = item->priceDefinition();
    if (!price) {
        closePreviewScreen();
        return;
    }
    if (showsItsInformationElsewhere(*item, price->objectDefinitionType())) {
        closePreviewScreen();
        dispatch(make<ShopEvent>(ShopEvent::REQUESTED_ITEM_INFO, item->priceId(), _config->ownerId()));
        return;
    }
    // The fake theme price has no preview, and a view without a detail control cannot show one for
    // any item.
    if (item->priceId() == PriceDefinition::FAKE_THEME_PRICE_ID || !_previewScreenView) {
        closePreviewScreen();
        return;
    }
    // Hides the list, and on mobile closes the filters too, to make room for the preview.
    // closePreviewScreen shows both again.
    _itemsListController->hide();
    if (ui::ViewFactory::isMobile()) {
        _filtersController->close(false);
    }
    const auto& provider = currentListDataProvider();
    // The arrows get the item's place in the list and the list's length, so the item has to come
    // from the provider that is shown at this moment.
    _previewScreenView->showArrows(provider->getItemIndex(Value(static_cast<const Object*>(item))), provider->length());
    _previewScreenView->show(item);
}

void ShopScreenControllerZentile::onPreviewScreen(const std::string& action) {
    const auto& shown = _previewScreenView->currentData();
    if (action == PreviewScreenViewAction::BACK) {
        closePreviewScreen();
    } else if (action == PreviewScreenViewAction::CLOSE) {
        onBtnCloseTriggered();
    } else if (action == PreviewScreenViewAction::BUY && shown) {
        buyItem(shown->priceId());
    }
    // A place outside the list finds no item, which closes the preview.
    const auto& provider = currentListDataProvider();
    // Runs for every action. Without a target the preview is left as the branches above set it.
    const auto target = PreviewScreenViewZentile::navigationTarget(action, _previewScreenView->currentIndexIn(provider),
                                                                   provider->length());
    if (target) {
        onItemInfoTriggered(as<BaseItemDTO>(provider->getItemAt(*target).asObject()));
    }
}

void ShopScreenControllerZentile::closePreviewScreen() {
    if (_previewScreenView) {
        // Moves the list to the item last shown in the preview, so that a player who stepped
        // through several items returns to the right place. Callers that are about to change the
        // list, such as onCategoryChange, close the preview first, while the item is still in it.
        _previewScreenView->scrollToCurrent(_itemsListController->listItems);
        _previewScreenView->hide();
    }
    _itemsListController->show();
    _filtersController->show();
    if (cfItemDetailView) {
        cfItemDetailView->setVisible(false);
    }
}

void ShopScreenControllerZentile::onPurchased(core::DispatcherEvent* event) {
    const auto* purchase = dynamic_cast<ShopEvent*>(event);
    if (!purchase || !_config) {
        return;
    }
    // Purchases for other owners put no stamp on this window's items.
    if (purchase->ownerId == _config->ownerId()) {
        showPurchaseAnimation(purchase->priceId);
    }
    if (_config->closeAfterBuy) {
        onBtnCloseTriggered();
    }
}

void ShopScreenControllerZentile::showPurchaseAnimation(const std::string& priceId) {
    _itemsListController->showPurchaseAnimation(priceId);
    if (!_previewScreenView) {
        return;
    }
    const auto& previewed = _previewScreenView->currentData();
    if (previewed && previewed->priceDefinition()) {
        _previewScreenView->showPurchaseAnimation();
    }
    // Refreshes the preview after its stamp has been started; updatePreviewScreen does nothing
    // while the preview is hidden.
    updatePreviewScreen();
}

void ShopScreenControllerZentile::updatePreviewScreen() {
    if (_previewScreenView && _previewScreenView->isShowed()) {
        _previewScreenView->update();
    }
}

// Dereferences _config, so it may run only once init() has stored one. recount is true when the
// counters have changed since the structure was last counted, and the recount must come before the
// filters read the structure.
void ShopScreenControllerZentile::updateNotifactionCounter(bool recount) {
    // The totals on the two buttons are refreshed only at the player's own station, while the
    // filters' counters are updated at any station.
    if (stationModel->isPlayersCurrentStation()) {
        if (btnStorage) {
            btnStorage->setNotificationMessageInt(storageModel->getNewItemsCountTotal(ObjectType::PLAYER));
        }
        if (btnShop) {
            btnShop->setNotificationMessageInt(pricesDefinitionsService->getNewItemsCountTotal());
        }
    }
    if (recount) {
        _config->shopStructure->recalculateItems(pricesDefinitionsService);
    }
    _filtersController->updateNewItemsCounter(as<INewItems>(_config->shopStructure.get()));
}

void ShopScreenControllerZentile::updateCurrentDTOs() {
    const auto& provider = currentListDataProvider();
    bool hasExtension = false;
    for (int i = 0; provider && i < provider->length(); ++i) {
        _itemsListController->listItems->updateData(true, i);
        const auto item = as<BaseItemDTO>(provider->getItemAt(i).asObject());
        hasExtension = hasExtension || (item && item->objectTypeId() == ObjectType::EXTENSION);
    }
    // An extension's tile may stand for another level once the player has one, so its list is made again.
    if (hasExtension) {
        // Done after the loop and not inside it, because the rebuild replaces the provider that
        // the loop is walking through.
        onViewCategoryChanged();
    }
}

void ShopScreenControllerZentile::onModelChanged() {
    updateCurrentDTOs();
}

void ShopScreenControllerZentile::onStorageUpdated(core::DispatcherEvent* event) {
    const auto* storage = dynamic_cast<StorageModelEvent*>(event);
    if (storage) {
        // Passes on just the object that changed, where onModelChanged refreshes every item of the
        // list.
        shopHelperZentile->storageUpdated(_itemsListController->listItems, storage->storageId, storage->objectTypeId,
                                          storage->definitionId);
    }
}

void ShopScreenControllerZentile::onStationExtensionChanged(core::DispatcherEvent* event) {
    const auto* station = dynamic_cast<StationModelEvent*>(event);
    // A change of extensions at the station being viewed closes the shop, and changes at other
    // stations are ignored.
    if (station && station->stationUid == stationModel->currentStationUid()) {
        onBtnCloseTriggered();
    }
}

void ShopScreenControllerZentile::onNewSpecialOffer(core::DispatcherEvent* event) {
    const auto* offer = dynamic_cast<SpecialOfferModelEvent*>(event);
    // _specialOfferId is set only when showPricesInList last handled a special offer, so offers
    // that arrive for other subcategories cause no rebuild.
    if (offer && _specialOfferId && offer->offerId == *_specialOfferId) {
        onViewCategoryChanged();
    }
}

void ShopScreenControllerZentile::onNewItemsUpdated() {
    if (_config) {
        updateNotifactionCounter(true);
    }
}

void ShopScreenControllerZentile::onMultiSlotDropDownOpen() {
    closePreviewScreen();
}

// The index is not needed, because the rebuild asks the drop-down for its selection.
void ShopScreenControllerZentile::onMultiSlotDropDownFilterChange(int /*index*/) {
    closePreviewScreen();
    onViewCategoryChanged();
}

void ShopScreenControllerZentile::onBtnCloseTriggered() {
    _filtersController->close(true);
    // The responder may be missing, in which case only the filters are closed.
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void ShopScreenControllerZentile::onOpenStorageFromShop() {
    // The shop closes before the storage is requested; in the other order, the close would follow
    // a request that may already have opened the next window.
    onBtnCloseTriggered();
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_STORAGE));
}

void registerShopViews(ControllerTables& tables) {
    // Ties the SHOP screen name to this controller, so the name has to stay the one that callers
    // use to open the shop.
    tables.screens->mapClass<ShopScreenControllerZentile>(ScreenName::SHOP);
}

} // namespace duzeva::game
