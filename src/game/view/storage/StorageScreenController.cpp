/*
 * Runs the storage screen: it turns a filter choice, a search or a forced set of definitions into
 * a sorted list of cards, and turns what the player does with a card into events and dialogs. The
 * long-lived parts are built in created, while init takes the config of one opening, which nearly
 * all the later work reads through _config. Actions do not edit the list themselves; they dispatch
 * an event or open a dialog, and the list follows when the storage model reports a change. A
 * preview of one card can take the list's place, and it is closed before the list is filled anew.
 */
#include "game/view/storage/StorageScreenController.h"

#include "core/log/Logger.h"
#include "game/core/LoggerKeys.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/definitions/ISellableDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/filter/FilterItem.h"
#include "game/definitions/filter/FiltersSet.h"
#include "game/model/assembly/AssemblyEvents.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/FilterDTO.h"
#include "game/model/items/FiltersDTOsFactory.h"
#include "game/model/items/FiltersStructureStorage.h"
#include "game/model/items/FlagItemDTO.h"
#include "game/model/items/ItemDialogViewData.h"
#include "game/model/items/StorageSearchService.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/Player.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/station/BuildableLimitGuard.h"
#include "game/model/station/ExtensionEvents.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/ExtensionsModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageEvents.h"
#include "game/model/storage/StorageHelper.h"
#include "game/model/storage/StorageItemsComparator.h"
#include "game/model/storage/StorageViewConfig.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/items/FiltersCompositeView2Zentile.h"
#include "game/view/items/FiltersCompositeViewRendererZentile.h"
#include "game/view/items/FiltersCompositeViewZentile.h"
#include "game/view/storage/StorageHeaderController.h"
#include "game/view/storage/StorageItemsListController.h"
#include "game/view/storage/StorageScreenDTO.h"
#include "game/view/storage/preview/PreviewScreenViewZentile.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "game/view/widgets/NotificationButton.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/StorageAttributesController.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Sort.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/util/UIUtils.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <cmath>

namespace duzeva::game {

namespace {

constexpr double MAX_WINDOW_WIDTH = 3180;
constexpr double WINDOW_OFFSET = 99;
// Localization keys, not display text. The text is given the era's name as its one value, the
// title gets none.
constexpr const char* ERA_LOCKED_TEXT = "CY30";
constexpr const char* ERA_LOCKED_TITLE = "CY29";

const Ref<core::ILogger>& logger() {
    // A function-local static is created on the first call and then reused, so no logger is
    // requested during static initialisation.
    static const Ref<core::ILogger> instance =
        core::Logger::getLogger("StorageScreenController", LoggerKeys::VIEWS_LOG);
    return instance;
}

// Without a localization the key itself is returned and the values go unused, so a caption shows
// the key instead of failing.
std::string text(const std::string& key, const std::vector<Value>& values = {}) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key, values) : key;
}

// Adapts the comparator, which takes raw pointers, to the references in the card vectors. It is
// used with stableSort, so cards that compare equal keep the order in which StorageHelper returned
// them.
int storageOrder(const Ref<BaseItemDTO>& a, const Ref<BaseItemDTO>& b) {
    return StorageItemsComparator::compare(a.get(), b.get());
}

} // namespace

void StorageScreenController::describe(ClassBuilder<StorageScreenController>& c) {
    using T = StorageScreenController;
    // The four names given to OptionalControls belong to fields that are tested for null before
    // use. cfItemDetailView and cfcMultiSlot are not among them and are used without a test, so a
    // view has to contain both.
    c.base<BaseViewController>()
        .inject(&T::storageModel)
        .inject(&T::extensionsModel)
        .inject(&T::definitionsDatabase)
        .inject(&T::stationModel)
        .inject(&T::playerModel)
        .inject(&T::guiService)
        .inject(&T::playerBonuses)
        .inject(&T::pricesDefinitionsService)
        .view(&T::_view, "storageView_xml")
        .component(&T::scEmptyText, "scEmptyText")
        .component(&T::grpBackground, "grpBackground")
        .component(&T::cfItemDetailView, "cfItemDetailView")
        .component(&T::btnStorage, "btnStorage")
        .component(&T::btnShop, "btnShop")
        .component(&T::cfcFilter, "cfcFilter")
        .component(&T::cfcMultiSlot, "cfcMultiSlot")
        .extension(OptionalControls{{"grpBackground", "btnStorage", "btnShop", "cfcFilter"}});
}

void StorageScreenController::created() {
    BaseViewController::created();
    using T = StorageScreenController;
    // These listeners exist before init has set _config. That is why the storage, materials and
    // counter handlers return at once while _config is null; a new handler that reads the config
    // needs the same test.
    addContextListener(StorageModelEvent::STORAGE_UPDATED, bound(this, &T::onStorageModelUpdated));
    addContextListener(MaterialsModelEvent::MATERIALS_UPDATED, bound(this, &T::onPlayerMaterialsUpdated));
    addContextListener(StationModelEvent::STATION_EXTENSIONS_CHANGED, bound(this, &T::onStationExtensionChanged));
    addContextListener(StorageModelEvent::STORAGE_NEW_ITEM_COUNTER_UPDATED, bound(this, &T::onStorageNewItemsUpdated));
    addContextListener(PricesDefinitionsServiceEvent::SHOP_NEW_ITEM_COUNTER_UPDATED,
                       bound(this, &T::onShopNewItemsUpdated));

    _headerController = addSubController(make<StorageHeaderController>(_view));
    _headerController->onCloseViewTrigger().add(bound(this, &T::onStorageHeaderCloseTrigger));
    // The list controller picks its controls out of this view's own component map, and gets the
    // screen as the delegate that its cards' calls end up at.
    _itemsListController = make<StorageItemsListController>(_view->componentsMap(), this);

    _previewScreenView = make<PreviewScreenViewZentile>(cfItemDetailView, uiFactory(), nullptr);
    _previewScreenView->onAction().add(bound(this, &T::onPreviewScreen));
    // The order matters: the row factory is built on the preview's scAttributes, so the preview
    // must exist first, and the attributes controller made from those rows is then handed back to
    // the preview.
    const auto rows =
        make<AttributeRendererFactory>(make<ZentileUIFactory>(uiFactory(), _previewScreenView->scAttributes));
    _previewAttributes = make<StorageAttributesController>(uiFactory(), rows, true);
    _previewScreenView->addAttributesController(_previewAttributes);

    createFilter();
    if (btnShop) {
        btnShop->onTriggered().add(bound(this, &T::onShop));
    }
    // The first callback is left empty; the second one leads to onFilterChange, so choosing a slot
    // rebuilds the list just as choosing a category does.
    _multiSlotDropDownFilter = make<MultiSlotDropDownFilter>(cfcMultiSlot, uiFactory(), Callback<>{},
                                                             bound(this, &T::onMultiSlotDropDownFilterChange));
}

void StorageScreenController::createFilter() {
    const Class* renderer = &classOf<FiltersCompositeViewRendererZentile>();
    // The mobile variant is built around the single control cfcFilter, the other one finds its
    // controls in the component map. Mobile without cfcFilter also takes the second path. The rest
    // of the class works with either through _controller.
    if (ui::ViewFactory::isMobile() && cfcFilter) {
        _controller = make<FiltersCompositeView2Zentile>(cfcFilter, uiFactory(), renderer, false);
    } else {
        _controller = make<FiltersCompositeViewZentile>(_view->componentsMap(), uiFactory(), renderer, false);
    }
    _controller->onSearchChange().add(bound(this, &StorageScreenController::onSearchInputChange));
    _controller->onFilterChange().add(bound(this, &StorageScreenController::onFilterChange));
}

void StorageScreenController::init() {
    BaseViewController::init();
    // Data of another type, or none, ends the method here, so the list, the header and the
    // counters are left as they were.
    const auto config = as<StorageViewConfig>(data());
    if (!config) {
        return;
    }
    // While this flag is set, a filter change still fills the list but clears no new-item
    // counters, displayed cards clear none either, and the forced definitions are kept. Without
    // it, opening the screen could use up the "new" marks before the player has seen them.
    _initializationInProgress = true;
    // Must come before the calls below: the filter definition, the storage lookup and the filter's
    // uid are all read from _config.
    _config = config;
    setStorageFiltersSets(FiltersDTOsFactoryZentile::createDTOs(currentFilterDefinition()));
    updateView();
    updateNotifactionCounter();
    _initializationInProgress = false;
    closePreviewScreen();
}

// Closes the filter but keeps the controllers, which belong to created and destroy, so that
// another init can use them again.
void StorageScreenController::deinit() {
    BaseViewController::deinit();
    _controller->close(true);
}

// Only the header was registered with addSubController. The filter, the preview and the list
// controller were made directly in created, so they are released here by hand, each behind a null
// test in case created never got to it.
void StorageScreenController::destroy() {
    BaseViewController::destroy();
    if (_controller) {
        _controller->dispose();
    }
    if (_previewScreenView) {
        _previewScreenView->destroy();
        _previewScreenView = nullptr;
    }
    if (_itemsListController) {
        _itemsListController->dispose();
        _itemsListController = nullptr;
    }
}

// The filter is not a registered sub-controller, so the blocked state has to be passed on to it
// here.
void StorageScreenController::isblocked(bool blocked) {
    BaseViewController::isblocked(blocked);
    _controller->isblocked(blocked);
}

void StorageScreenController::updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) {
    BaseViewController::updateSize(stageWidth, stageHeight, maxWidth, stretchHeight);
    if (grpBackground) {
        ui::UIUtils::updateWindowSize(grpBackground, stageWidth, MAX_WINDOW_WIDTH, WINDOW_OFFSET);
    }
}

void StorageScreenController::setStorageFiltersSets(const std::vector<Ref<FiltersSetDTO>>& sets) {
    _controller->setFilterData(sets, _config->uid(), std::nullopt, _config->searchFilterData(), nullptr);
}

void StorageScreenController::setCategoryCaption(const std::string& main, const std::optional<std::string>& sub) {
    _headerController->setCategoryCaption(main, sub);
}

int StorageScreenController::filtersSetIndex() const {
    return _controller->selectedMainCategoryIndex();
}

int StorageScreenController::filterIndex() const {
    return _controller->selectedSubCategoryIndex();
}

std::optional<std::string> StorageScreenController::searchString() const {
    return _controller->searchText();
}

bool StorageScreenController::searchDescending() const {
    return _controller->searchDescending();
}

// Looks the storage up by the config's owner on each call instead of keeping it, so callers work
// with what the model holds now. Needs _config.
StorageVO* StorageScreenController::currentStorageVO() const {
    return storageModel->getStorage(_config->ownerId).get();
}

FiltersStructureStorage* StorageScreenController::currentFilterDefinition() const {
    return _config->filterDefinition.get();
}

// The provider on display, whichever way it was made: from a category, from the forced definitions
// or from a search. Preview indices count within it.
const Ref<ui::ListProvider>& StorageScreenController::currentDataProvider() const {
    return _itemsListController->dataProvider();
}

int StorageScreenController::placedFlags() const {
    return stationModel->flagsCount();
}

int StorageScreenController::maxFlags() const {
    return playerBonuses->maxFlags();
}

// Gives the storage model to the list builders only while the station model reports the player's
// own station as current; otherwise they receive null and have no source of new-item counts.
const IStorageModel* StorageScreenController::newItemsSource() const {
    return stationModel->isPlayersCurrentStation() ? storageModel.get() : nullptr;
}

// Fills the list and the caption for one choice of category. The list has three sources, tried in
// this order: the config's forced definitions, the chosen filter, and the whole storage when the
// indices lead to no filter.
void StorageScreenController::showStorageItemsM(int setIndex, int filterIndex) {
    const auto filter = currentFilterDefinition()->getFilter(setIndex, filterIndex);
    const bool locomotives = filter && FilterItem::objectTypeOf(filter) == ObjectType::LOCOMOTIVE;
    // The slot choice belongs to locomotives. It is reset before selected() is read below: if slot
    // 2 was chosen among locomotives and the player moves on to wagons, the wagons are built with
    // tier 0 and not with the leftover 2.
    if (!locomotives) {
        _multiSlotDropDownFilter->setSelected(0, false);
    }
    _multiSlotDropDownFilter->setVisible(locomotives);

    Ref<ui::ListProvider> provider;
    if (_config->forcedDefinitions) {
        auto items = createStorageDTOs(getAllItemsForDefinitions(*_config->forcedDefinitions), nullptr, 0);
        stableSort(items, storageOrder);
        provider = ui::ListProvider::createFrom(std::move(items));
        // Forced definitions outrank the filter. They survive the passes made during init, and the
        // first pass after it shows them once more and then drops them, so that later choices go
        // by the filter.
        if (!_initializationInProgress) {
            _config->forcedDefinitions.reset();
        }
    } else if (filter) {
        auto items = createStorageDTOs(getAllItemsForStorage(), filter, _multiSlotDropDownFilter->selected());
        stableSort(items, storageOrder);
        provider = ui::ListProvider::createFrom(std::move(items));
    } else {
        provider = StorageHelper::getAllInList(currentStorageVO(), placedFlags(), maxFlags(), newItemsSource());
    }
    showStorageItems(provider);

    const auto set = currentFilterDefinition()->getFilterSet(setIndex);
    // A missing set gives an empty main caption. The sub caption stays unset, rather than empty,
    // when there is no filter or the filter has no name key.
    const std::string main = set ? text(set->nameLocaKey()) : "";
    std::optional<std::string> sub;
    if (filter && !filter->nameLocaKey().empty()) {
        sub = text(filter->nameLocaKey());
    }
    setCategoryCaption(main, sub);
}

// Common end of the category and search paths. Search results ignore the remembered scroll
// position, since it was stored for a category's list and not for the hits. The empty text appears
// exactly when the provider has no items.
void StorageScreenController::showStorageItems(const Ref<ui::ListProvider>& provider) {
    _itemsListController->showStorageItems(provider, _controller->categoryUId(), _controller->isInSearch());
    if (scEmptyText) {
        scEmptyText->setVisible(provider->length() == 0);
    }
}

std::vector<Ref<StorageFilteredItem>> StorageScreenController::getAllItemsForStorage() const {
    return StorageHelper::getAllItemsForStorage(currentStorageVO(),
                                                extensionsModel->getExtensionVOs(currentStorageVO()->ownerId()));
}

std::vector<Ref<StorageFilteredItem>>
StorageScreenController::getAllItemsForDefinitions(const std::vector<Ref<Definition>>& defs) const {
    return StorageHelper::getStorageItemsForDefs(currentStorageVO(), defs);
}

// Callers without a category, the search and the forced definitions, pass a null filter and tier
// 0. The flag counts are read at each call, so the cards reflect the flags placed at that moment.
std::vector<Ref<BaseItemDTO>>
StorageScreenController::createStorageDTOs(const std::vector<Ref<StorageFilteredItem>>& items, const FilterItem* filter,
                                           int tier) const {
    const auto station = stationModel->getStation(_config->stationUId);
    return StorageHelper::createStorageDTOs(items, station.get(), placedFlags(), maxFlags(), tier, filter,
                                            newItemsSource());
}

void StorageScreenController::onFilterChange() {
    // Done while the old list is still in place, because closing the preview scrolls that list to
    // the previewed card.
    closePreviewScreen();
    showStorageItemsM(filtersSetIndex(), filterIndex());
    // Filling the list while the screen opens is not a visit by the player, so the counters below
    // are left alone.
    if (_initializationInProgress) {
        return;
    }
    const auto filter = currentFilterDefinition()->getFilter(filtersSetIndex(), filterIndex());
    if (filter && !filter->ignoreNotifCounter()) {
        bool matched = false;
        // Goes through the stored records and not the cards on display, so it also covers items
        // that the slot choice has filtered out of the list.
        for (const auto& record : currentStorageVO()->getAllItems()) {
            if (record->definition() && filter->matchDefinition(record->definition())) {
                storageModel->clearNewItemsCounter(_config->ownerId, record->definition());
                matched = true;
            }
        }
        // The filter's totals are recomputed once after the loop, and only if some record matched;
        // the refresh that follows then works from up-to-date totals.
        if (matched) {
            currentFilterDefinition()->recalculateItems(storageModel, _config->ownerId);
        }
    }
    _controller->updateNewItemsCounter(currentFilterDefinition());
}

void StorageScreenController::onMultiSlotDropDownFilterChange(int /*selected*/) {
    onFilterChange();
}

void StorageScreenController::onSearchInputChange() {
    closePreviewScreen();
    const auto search = searchString();
    // No search text means there is nothing to look for: the preview has been closed, but the list
    // stays as it is.
    if (!search) {
        return;
    }
    // With a null filter and tier 0 the search covers the whole storage, not just the chosen
    // category.
    const auto all = createStorageDTOs(getAllItemsForStorage(), nullptr, 0);
    auto hits = StorageSearchService::find(*search, all);
    // The toggle set means the cheapest first.
    const auto order =
        searchDescending() ? &StorageHelper::ascendingLevelFunction : &StorageHelper::descendingLevelFunction;
    stableSort(hits, [order](const Ref<BaseItemDTO>& a, const Ref<BaseItemDTO>& b) {
        // The sort wants an int, so the result is cut toward zero: 1.5 becomes 1 and -1.5 becomes
        // -1, while 0.5 becomes 0, which counts as equal and leaves the two cards in their earlier
        // order.
        return static_cast<int>(std::trunc(order(a.get(), b.get())));
    });
    showStorageItems(ui::ListProvider::createFrom(std::move(hits)));
}

void StorageScreenController::onStorageItemPreview(BaseItemDTO* item) {
    // Paging through the preview can pass null here, when the entry at the target index is not a
    // BaseItemDTO; the current state is then kept.
    if (!item) {
        return;
    }
    _itemsListController->hide();
    if (ui::ViewFactory::isMobile()) {
        _controller->close(false);
    }
    const auto& provider = currentDataProvider();
    // The card is found in the displayed provider by the object itself, so the item has to come
    // from that provider for its index, and with it the arrows, to be right.
    _previewScreenView->showArrows(provider->getItemIndex(Value(static_cast<const Object*>(item))), provider->length());
    _previewScreenView->show(item);
}

// Also runs when no preview is open, as at the end of init and on each filter or search change.
// The list is scrolled to the previewed card first, while the preview is still up, and then the
// list and filter are shown again.
void StorageScreenController::closePreviewScreen() {
    _previewScreenView->scrollToCurrent(_itemsListController->listItems);
    _itemsListController->show();
    _controller->show();
    _previewScreenView->hide();
}

void StorageScreenController::updatePreviewScreen() {
    if (_previewScreenView->isShowed()) {
        _previewScreenView->update();
    }
}

void StorageScreenController::onPreviewScreen(const std::string& action) {
    const auto& shown = _previewScreenView->currentData();
    if (action == PreviewScreenViewAction::BACK) {
        closePreviewScreen();
    } else if (action == PreviewScreenViewAction::CLOSE) {
        onCloseView();
    } else if (action == PreviewScreenViewAction::SELL) {
        onStorageItemSell(shown);
    } else if (action == PreviewScreenViewAction::USE) {
        onStorageItemUse(shown);
    }
    // The preview offers no arrow past either end of the list.
    const auto& provider = currentDataProvider();
    // The index and length are read after the action above was handled, because the list may have
    // changed since the preview opened. In a list of 5, a target of 5 or of -1 fails the test
    // below and nothing opens.
    const auto target = PreviewScreenViewZentile::navigationTarget(action, _previewScreenView->currentIndexIn(provider),
                                                                   provider->length());
    if (target && *target >= 0 && *target < provider->length()) {
        onStorageItemPreview(as<BaseItemDTO>(provider->getItemAt(*target).asObject()));
    }
}

// Chooses the route by item type: buildings and decorations are placed at once, extensions are
// activated, flags first ask for an amount, and train parts go on to the construction yard. Other
// types are just logged, and a missing item or definition is ignored.
void StorageScreenController::onStorageItemUse(BaseItemDTO* item) {
    if (!item || !item->definition()) {
        return;
    }
    const auto& type = item->objectTypeId();
    if (type == ObjectType::BUILDING || type == ObjectType::DECORATION) {
        onListItemPlace(item->definition());
    } else if (type == ObjectType::EXTENSION2) {
        onListItemActivate(item->definition());
    } else if (type == ObjectType::FLAG) {
        onListItemPlaceFlags(cast<FlagItemDTO>(item));
    } else if (type == ObjectType::LOCOMOTIVE || type == ObjectType::WAGON) {
        onListItemUse(item);
    } else {
        logger()->warn("No handle definition:{0}", {Value(item->definition()->toString())});
    }
}

// Only requests the placing; the stored amount is not touched here. Without an amount one piece is
// placed, as for buildings and decorations, while the flag dialog passes the number the player
// chose.
void StorageScreenController::onListItemPlace(Definition* definition, std::optional<int> amount) {
    dispatch(make<StorageEvent>(StorageEvent::PLACE_ITEM_TO_STATION, definition->objectTypeId(), definition->id(),
                                currentStorageVO()->ownerId(), amount.value_or(1)));
}

void StorageScreenController::onListItemPlaceFlags(FlagItemDTO* item) {
    const auto stored = currentStorageVO()->getItem(item->objectTypeId(), item->objectDefinitionId());
    const int inStorage = stored ? stored->amountInStorage() : 0;
    const auto flag = cast<FlagDefinition>(item->definition());
    // The smaller of stock and free room limits the dialog: 7 flags in storage with room for 3
    // more give a maximum of 3. A flag without a storage record counts as 0.
    const int maximum = std::min(inStorage, BuildableLimitGuard::canPlaceFlagCount(stationModel, flag));
    const auto data = make<UseItemDialogViewData>(Ref<BaseItemDTO>(item), 1, maximum);
    const auto responder = guiService->showNewDialog(DialogId::USE_ITEM, data);
    if (!responder) {
        return;
    }
    // The answer comes later, when the card may have been replaced, so the callback captures
    // references to the definition and the dialog data, and not the raw item pointer.
    const Ref<Definition> definition = item->definition();
    responder->onAction().add(bound(this, [this, data, definition](ActionResponder*, std::string action) {
        // Placing needs both a yes and an amount of at least 1; any other answer leaves the
        // storage unchanged.
        if (action != ActionResponder::ACTION_YES || data->resultValue < 1) {
            return;
        }
        onListItemPlace(definition, data->resultValue);
    }));
}

void StorageScreenController::onListItemActivate(Definition* definition) {
    // Extensions are activated under a different id from the one in their definition, so the id is
    // converted before the event is made.
    dispatch(StationExtensionEvent::createActivateEvent(
        ObjectType::PLAYER, ExtensionsModel::oldIdToNew(definition->id()), StationExtensionContext::STORAGE));
}

void StorageScreenController::onListItemUse(BaseItemDTO* item) {
    if (!item->definition()) {
        throw std::runtime_error("Can't construct train with:null.");
    }
    const auto& definition = item->definition();
    const auto record = currentStorageVO()->getItem(definition->objectTypeId(), definition->id());
    const auto part = as<TrainPartDefinition>(definition);
    // Parts without an era id skip the lock check. The check comes before the wagon dialog and the
    // construction yard, so a locked part reaches neither.
    if (part && !part->eraId().empty()) {
        const auto loco = as<LocomotiveDefinition>(definition);
        const auto eraLevel = loco ? loco->eraLevelDef() : nullptr;
        // Only locomotives can have a level above 1; a wagon, or a locomotive without an era
        // level, counts as level 1.
        const int level = loco ? (eraLevel ? eraLevel->level() : 1) : 1;
        const auto owned = extensionsModel->getExtensionModel(ObjectType::PLAYER);
        // A player without an extension model is treated as not owning the era.
        if (!owned || !owned->hasLocoEra(part->eraId(), level)) {
            // The era's definition id is the era id, an underscore and the level: era "a" at level
            // 2 is looked up as "a_2". If there is no such definition, the alert shows the bare
            // era id.
            const auto era = as<EraLevelDefinition>(
                definitionsDatabase->getDefinition(ObjectType::ERA_LEVEL, part->eraId() + "_" + std::to_string(level)));
            const std::string name = era ? era->getLocalizedName(StaticContext::getLocalization()) : part->eraId();
            guiService->showNewDialog(
                DialogId::ALERT, AlertData::createError(text(ERA_LOCKED_TEXT, {Value(name)}), text(ERA_LOCKED_TITLE)));
            return;
        }
    }
    // With several wagons of a kind the player is asked first: 4 in storage open the dialog, a
    // single one goes straight to the yard, and so does a locomotive whatever its amount. A
    // missing record also skips the dialog.
    if (record && record->amountInStorage() > 1 && definition->objectTypeId() == ObjectType::WAGON) {
        guiService->showNewDialog(DialogId::USE_WAGON, make<UseWagonDialogViewData>(Ref<BaseItemDTO>(item), 1));
        return;
    }
    const auto event = make<ConstructionYardEvent>(ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD);
    event->closeAllScreensAfterFinishedTrain = true;
    if (part) {
        event->trainParts.push_back(part);
    }
    dispatch(event);
}

// Unlike onStorageItemUse, which ignores a missing item, this throws for a null item, a null
// definition and one that cannot be sold. Callers must offer selling for sellable items only.
// Nothing is removed here; the dialog takes over.
void StorageScreenController::onStorageItemSell(BaseItemDTO* item) {
    const auto definition = item ? item->definition() : nullptr;
    if (!as<ISellableDefinition>(definition)) {
        throw std::runtime_error("Definition " + (definition ? definition->toString() : std::string("null")) +
                                 " isn't 'ISellableDefinition'!");
    }
    guiService->showNewDialog(DialogId::SELL_ITEM, make<SellItemDialogViewData>(Ref<BaseItemDTO>(item), 1));
}

void StorageScreenController::onStorageItemDisplayed(BaseItemDTO* item) {
    // Cards shown while init is running do not count as seen, so the initial fill leaves their
    // counters alone.
    if (_initializationInProgress || !item || !item->definition()) {
        return;
    }
    storageModel->clearNewItemsCounter(item->ownerId(), item->definition());
}

void StorageScreenController::onStorageModelUpdated(core::DispatcherEvent* event) {
    if (!_config) {
        return;
    }
    // The header and filter counters are refreshed for any storage update, even one that concerns
    // another storage or names no item; only the list work below needs an exact match.
    updateView();
    const auto* change = dynamic_cast<StorageModelEvent*>(event);
    const auto storage = currentStorageVO();
    if (!change || change->storageId != storage->ownerId() || change->objectTypeId.empty() ||
        change->definitionId.empty()) {
        return;
    }
    const auto record = storage->getItem(change->objectTypeId, change->definitionId);
    // Using up the last piece takes the card out of the list and closes the preview that may be
    // showing it. If 2 of 5 remain, the code below refreshes the card instead, and an open preview
    // stays open.
    if (!record || record->amountInStorage() < 1) {
        StorageHelper::removeItemListData(currentDataProvider(), change->objectTypeId, change->definitionId);
        closePreviewScreen();
        return;
    }
    StorageHelper::refreshItemListData(_itemsListController->listItems, change->objectTypeId, change->definitionId,
                                       storage, placedFlags(), maxFlags());
    updatePreviewScreen();
}

void StorageScreenController::onPlayerMaterialsUpdated() {
    if (_config) {
        updateView();
    }
}

void StorageScreenController::onStationExtensionChanged(core::DispatcherEvent* event) {
    const auto* station = dynamic_cast<StationModelEvent*>(event);
    // Changes at other stations are ignored; one at the current station closes the whole screen
    // instead of updating it.
    if (station && station->stationUid == stationModel->currentStationUid()) {
        onCloseView();
    }
}

void StorageScreenController::onStorageNewItemsUpdated() {
    if (_config) {
        updateNotifactionCounter();
    }
}

void StorageScreenController::onShopNewItemsUpdated() {
    if (_config) {
        updateNotifactionCounter();
    }
}

// Refreshes the header and the filter's counters but leaves the list alone, so it can run on each
// model event without moving the player's place. While no player is loaded the name is left empty.
void StorageScreenController::updateView() {
    const auto player = playerModel->player();
    const auto dto =
        StorageScreenDTO::create(*currentStorageVO(), player ? player->firstName() : "", *definitionsDatabase);
    _headerController->updateStorageData(*dto);
    _controller->updateNewItemsCounter(currentFilterDefinition());
}

void StorageScreenController::updateNotifactionCounter() {
    // The two buttons carry the player's own totals, so they are not updated when the storage on
    // display has another owner.
    if (_config->ownerId == ObjectType::PLAYER) {
        if (btnStorage) {
            btnStorage->setNotificationMessageInt(storageModel->getNewItemsCountTotal(ObjectType::PLAYER));
        }
        if (btnShop) {
            btnShop->setNotificationMessageInt(pricesDefinitionsService->getNewItemsCountTotal());
        }
    }
    // The totals are recomputed before the filter view is told to read them; the other way round
    // it would show the old numbers.
    currentFilterDefinition()->recalculateItems(storageModel, _config->ownerId);
    _controller->updateNewItemsCounter(currentFilterDefinition());
}

// Shared exit for the header, the preview's close action, the shop button and a station change.
// The preview and filter are put away before the responder closes the screen, and a screen opened
// without a responder only does the first part.
void StorageScreenController::onCloseView() {
    closePreviewScreen();
    _controller->close(true);
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void StorageScreenController::onStorageHeaderCloseTrigger() {
    onCloseView();
}

void StorageScreenController::onShop() {
    // The storage is closed before the shop is requested, so the request goes out after this
    // screen has finished its own closing steps.
    onCloseView();
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_SHOP));
}

// Ties the storage screen's name to this class, so that code opening screens by name does not need
// to know the class.
void registerStorageViews(ControllerTables& tables) {
    tables.screens->mapClass<StorageScreenController>(ScreenName::STORAGE);
}

} // namespace duzeva::game
