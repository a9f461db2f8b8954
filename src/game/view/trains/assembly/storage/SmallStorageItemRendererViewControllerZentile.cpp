/*
 * Draws one pooled storage entry as a list tile and turns presses on it into calls on the list.
 * setView wires the buttons, setContext brings the list and, through its UI factory, the drag
 * source, attribute factory and badge, and setData supplies the entry; since drawing needs those
 * helpers, an entry that comes before the context waits. show either refreshes the counts of an
 * item already on the tile or rebuilds the tile, with updateItems choosing the attribute rows.
 * When the list is deinited, release drops the picture and rows, and the next entry is drawn from
 * scratch.
 */
#include "game/view/trains/assembly/storage/SmallStorageItemRendererViewControllerZentile.h"

#include "game/core/Config.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WagonType.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/trains/assembly/SmallStorageItemDTO.h"
#include "game/view/trains/assembly/YardSupport.h"
#include "game/view/trains/assembly/dragdrop/DragDropCreateManager.h"
#include "game/view/trains/assembly/dragdrop/DragDropDTO.h"
#include "game/view/trains/assembly/dragdrop/DragDropSource.h"
#include "game/view/trains/assembly/storage/ICYStorageListControllerZentile.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/IAttributeRenderer.h"
#include "game/view/widgets/ItemCountDisplay.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/layout/UILayoutData.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {
namespace {

std::vector<Value> number(int value) {
    return {Value(std::to_string(value))};
}

// For controls that a layout may lack, such as the big swap button; a null one is passed over.
void setVisible(ui::IBaseControl* control, bool visible) {
    if (control) {
        control->setVisible(visible);
    }
}

} // namespace

void SmallStorageItemRendererViewControllerZentile::describe(
    ClassBuilder<SmallStorageItemRendererViewControllerZentile>& c) {
    using T = SmallStorageItemRendererViewControllerZentile;
    c.base<ui::BaseListController>()
        .path("duzeva.game.view.construction_yard_zentile.controller_storagelist."
              "SmallStorageItemRendererViewControllerZentile")
        .component(&T::imgHeader, "imgHeader")
        .component(&T::imgBackground, "imgBackground")
        .component(&T::scMainGroup, "scMainGroup")
        .component(&T::scAttributes, "scAttributes")
        .component(&T::scPreview, "scPreview")
        .component(&T::lblItemName, "lblItemName")
        .component(&T::btnAddOneBig, "btnAddOneBig")
        .component(&T::btnSwapBig, "btnSwapBig")
        .component(&T::btnAddOneSmall, "btnAddOneSmall")
        .component(&T::btnAddMax, "btnAddMax")
        .component(&T::btnBuy, "btnBuy")
        .component(&T::imgSet, "imgSet")
        .component(&T::imgItemPreview, "imgItemPreview");
}

void SmallStorageItemRendererViewControllerZentile::setView(ui::IView* view) {
    BaseListController::setView(view);
    _tileView = view;
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    using T = SmallStorageItemRendererViewControllerZentile;
    btnAddOneSmall->onTriggered().add(bound(this, &T::onBtnAddOneTriggered));
    // Swapping shares the add-one handler, so the list gets the same call in either mode.
    if (btnSwapBig) {
        btnSwapBig->onTriggered().add(bound(this, &T::onBtnAddOneTriggered));
    }
    btnAddOneBig->onTriggered().add(bound(this, &T::onBtnAddOneTriggered));
    btnAddMax->onTriggered().add(bound(this, &T::onBtnAddMaxTriggered));
    if (btnBuy) {
        btnBuy->onTriggered().add(bound(this, &T::onBtnBuy));
    }
    _countDisplay = make<ItemCountDisplay>(view->componentsMap());
}

void SmallStorageItemRendererViewControllerZentile::setContext(const Value& context) {
    BaseListController::setContext(context);
    const auto rendererContext = cast<StorageListRendererContext>(context.asObject());
    const auto list = cast<ICYStorageListControllerZentile>(rendererContext->rendererContext());
    // The same list may be handed over again; going on would add a second deinit handler and a
    // second drag source to the tile.
    if (_listContext.lock() == list) {
        return;
    }
    _listContext = list;
    using T = SmallStorageItemRendererViewControllerZentile;
    list->onDeinitedSignal().add(bound(this, &T::deinit));
    ui::UIFactory* factory = list->uiFactory();

    const double top = scPreview->layoutData() ? scPreview->layoutData()->top() : scPreview->y();
    // The source copies the preview's size and top edge because it is added to the main group, not
    // to the preview itself.
    _dragDropSource = make<DragDropSource>(factory, scPreview->width(), scPreview->height(), top);
    // Named, so that a script can find it.
    _dragDropSource->setId("dragDropSource");
    _dragDropSource->onMouseDown().add(bound(this, &T::onMouseDown));
    _dragDropSource->onMouseUp().add(bound(this, &T::onMouseUp));
    scMainGroup->addChild(_dragDropSource);
    _attributesFactory = make<AttributeRendererFactory>(make<ZentileUIFactory>(factory, scAttributes));
    _setAndMultiSlotBadgeController = make<SetAndMultiSlotBadgeController>(factory, imgSet, nullptr, true);
    // The entry is taken out of _waiting before it is shown, so it is drawn once and not held on
    // to there.
    if (const auto waiting = std::exchange(_waiting, nullptr)) {
        show(waiting);
    }
}

void SmallStorageItemRendererViewControllerZentile::setData(const Value& data) {
    BaseListController::setData(data);
    if (data.isNull()) {
        // _shown keeps its key, but without an entry show cannot take its short path, so even the
        // same item is rebuilt next time.
        _smallStorageItemDTOZentile = nullptr;
        _waiting = nullptr;
        return;
    }
    const auto entry = data.isObject() ? as<SmallStorageItemDTO>(data.asObject()) : nullptr;
    if (!entry) {
        return;
    }
    if (!_listContext.lock()) {
        // A later entry replaces an earlier one, so only the newest is drawn when the context
        // comes.
        _waiting = entry;
        return;
    }
    show(entry);
}

void SmallStorageItemRendererViewControllerZentile::show(const Ref<SmallStorageItemDTO>& entry) {
    const auto list = _listContext.lock();
    if (!list) {
        return;
    }
    const Ref<Definition> definition = entry->definition();
    // Entries are pooled, so the one shown before may be this very object, refilled: compare with what was shown.
    const std::string shown = entry->objectTypeId() + "/" + entry->defId() + (entry->isFake ? "/buy" : "");
    // With a defId of 17 the key is the type followed by /17, and a further /buy keeps a shop tile
    // apart from a real item of the same ids. A match leaves picture, name and rows alone, which
    // spares a rebuild whenever just an amount changes.
    if (_smallStorageItemDTOZentile && shown == _shown) {
        _smallStorageItemDTOZentile = entry;
        _countDisplay->update(entry->amountInStorage, entry->amountForGems, entry->excludeFromCapacity);
        list->onItemDisplayed(definition);
        return;
    }
    _smallStorageItemDTOZentile = entry;
    _shown = shown;
    ui::UIFactory* factory = list->uiFactory();
    imgHeader->setSkin(UITextureSkinFactory::getItemHeaderTextureSkin(factory, definition.get()));
    imgBackground->setSkin(UITextureSkinFactory::getItemBackgroundTextureSkin(factory, definition.get()));
    // The shop tile stops early: it fills in no name, counts or picture, and clears the rows that
    // an item shown before may have left.
    if (entry->isFake) {
        _tileView->setCurrentState(STATE_BUY);
        btnAddOneBig->setVisible(false);
        _attributesFactory->clear();
        if (btnBuy) {
            btnBuy->setText(YardSupport::text(entry->objectTypeId() == ObjectType::LOCOMOTIVE ? "CY91" : "CY92"));
        }
        // There is nothing to drag off this tile. The default path below turns the source on
        // again, as a tile can change from one kind to the other.
        _dragDropSource->setVisible(false);
        list->onItemDisplayed(definition);
        return;
    }
    _tileView->setCurrentState(STATE_DEFAULT);
    _dragDropSource->setVisible(true);
    const std::string type = entry->objectTypeId();
    // A locomotive shows the big swap or the big add button depending on swapMode, a wagon the
    // small pair. Both branches set the same four buttons, so nothing is left over from the other
    // type when a tile is reused.
    if (type == ObjectType::LOCOMOTIVE) {
        setVisible(btnSwapBig, entry->swapMode);
        btnAddOneBig->setVisible(!entry->swapMode);
        btnAddMax->setVisible(false);
        btnAddOneSmall->setVisible(false);
    } else if (type == ObjectType::WAGON) {
        btnAddOneBig->setVisible(false);
        setVisible(btnSwapBig, false);
        btnAddMax->setVisible(true);
        btnAddOneSmall->setVisible(true);
    }
    _countDisplay->update(entry->amountInStorage, entry->amountForGems, entry->excludeFromCapacity);
    std::string name = YardSupport::text(entry->locaKey());
    if (Config::SHOW_IDS && definition) {
        name += " (" + definition->id() + ")";
    }
    lblItemName->setText(name);
    _setAndMultiSlotBadgeController->updateStorageItem(entry);
    if (const auto content = YardSupport::resources(); content && definition) {
        content->loadSkinThumb(imgItemPreview, definition);
    }
    updateItems();
    // Last: what it sets off touches nothing of the entry.
    list->onItemDisplayed(definition);
}

// Clears the old rows first, as the tile may have shown another item, then adds rows by type; an
// entry that is neither locomotive nor wagon, or a wagon of a type not listed, ends up with none.
void SmallStorageItemRendererViewControllerZentile::updateItems() {
    _attributesFactory->clear();
    const auto& entry = _smallStorageItemDTOZentile;
    if (!entry) {
        return;
    }
    if (entry->objectTypeId() == ObjectType::LOCOMOTIVE) {
        createLocoAttributes();
        return;
    }
    if (entry->objectTypeId() != ObjectType::WAGON) {
        return;
    }
    const std::string wagonType = entry->wagonType();
    if (wagonType == WagonType::XP) {
        createXpAttributes();
    } else if (wagonType == WagonType::PASSENGER_AND_MAIL) {
        createPeopleAttributes();
    } else if (wagonType == WagonType::CARGO) {
        createCargoAttributes();
    }
}

void SmallStorageItemRendererViewControllerZentile::createLocoAttributes() {
    const auto& entry = *_smallStorageItemDTOZentile;
    const auto eraLevel = entry.locoDef()->eraLevelDef();
    // A locomotive without an era level gets the background of level 1.
    const std::string background =
        UITextureSkinFactory::getAttributeBackgroundSkinId(eraLevel ? eraLevel->level() : 1, false, false);
    _attributesFactory->create(AttributeRendererId::LOCO_POWER_RENDERER_NAME_ZENTILE, number(entry.power()))
        ->setBackground(background);
    // Kept in a variable because the icon of the charge material is loaded into it afterwards, if
    // the content service and the list are there.
    const auto tax =
        _attributesFactory->create(AttributeRendererId::LOCO_TAX_RENDERER_NAME_ZENTILE, number(entry.tax()));
    tax->setBackground(background);
    if (const auto content = YardSupport::resources(); content && _listContext.lock()) {
        content->loadMaterialIconRenderer(tax, _listContext.lock()->uiFactory(), entry.chargeMaterialId(), true);
    }
}

void SmallStorageItemRendererViewControllerZentile::createXpAttributes() {
    _attributesFactory
        ->create(AttributeRendererId::PIC_NUM_RENDERER_NAME_ZENTILE, number(_smallStorageItemDTOZentile->bonus()))
        ->setIcon(MaterialIcons::getTextureId(ObjectType::XP, true));
}

void SmallStorageItemRendererViewControllerZentile::createPeopleAttributes() {
    const auto& entry = *_smallStorageItemDTOZentile;
    const auto wagon = as<WagonDefinition>(entry.definition());
    const int people = wagon->capacityPeople();
    const int post = wagon->capacityPost();
    // With 40 people and 10 post one joint row shows both; with 40 and 0, or 0 and 10, a plain row
    // shows the one that is there; with 0 and 0 there is no capacity row.
    if (people >= 1 && post >= 1) {
        _attributesFactory->create(AttributeRendererId::PASS_MAIL_RENDERER_NAME_ZENTILE, number(people))
            ->setAdditionalAttributes({number(post)});
    } else if (people >= 1) {
        _attributesFactory->create(AttributeRendererId::PIC_NUM_RENDERER_NAME_ZENTILE, number(people))
            ->setIcon(MaterialIcons::getTextureId(MaterialId::PEOPLE, true));
    } else if (post >= 1) {
        _attributesFactory->create(AttributeRendererId::PIC_NUM_RENDERER_NAME_ZENTILE, number(post))
            ->setIcon(MaterialIcons::getTextureId(MaterialId::POST, true));
    }
    // Comes on top of the capacity row: 40 people with a bonus of 5 give two rows. A bonus of 0 is
    // left out.
    if (entry.bonus() != 0) {
        _attributesFactory->create(AttributeRendererId::PROFIT_RENDERER_NAME_ZENTILE, number(entry.bonus()))
            ->setIcon(MaterialIcons::getTextureId(MaterialId::GOLD, true));
    }
}

void SmallStorageItemRendererViewControllerZentile::createCargoAttributes() {
    const auto& entry = *_smallStorageItemDTOZentile;
    const auto wagon = as<WagonDefinition>(entry.definition());
    // Made whatever the bonus, even 0, because this row also carries the icon of the wagon's
    // material.
    const auto row =
        _attributesFactory->create(AttributeRendererId::PROFIT_RENDERER_NAME_ZENTILE, number(entry.bonus()));
    if (const auto content = YardSupport::resources(); content && _listContext.lock()) {
        content->loadMaterialIconRenderer(row, _listContext.lock()->uiFactory(), wagon->materialId(), true);
    }
}

void SmallStorageItemRendererViewControllerZentile::onMouseDown() {
    const auto& entry = _smallStorageItemDTOZentile;
    // A second guard beside the hidden drag source: a shop tile must not start a drag, and after
    // release there is no entry to read.
    if (!entry || entry->isFake) {
        return;
    }
    DragDropCreateManager::drag(make<DragDropDTO>(imgItemPreview, Ref(entry->trainPartDef())));
}

void SmallStorageItemRendererViewControllerZentile::onMouseUp() {
    DragDropCreateManager::cancel();
}

void SmallStorageItemRendererViewControllerZentile::onBtnBuy() {
    if (const auto list = _listContext.lock()) {
        list->onBtnShopTriggered();
    }
}

void SmallStorageItemRendererViewControllerZentile::onBtnAddMaxTriggered() {
    // Read first: adding rebuilds the list, and this tile with it.
    const Ref<Definition> definition =
        _smallStorageItemDTOZentile ? _smallStorageItemDTOZentile->definition() : nullptr;
    if (const auto list = _listContext.lock(); list && definition) {
        list->addMaxTriggered(definition);
    }
}

// Shared by the small, big and swap buttons. The definition gets its own reference for the same
// reason as in the add-max handler.
void SmallStorageItemRendererViewControllerZentile::onBtnAddOneTriggered() {
    const Ref<Definition> definition =
        _smallStorageItemDTOZentile ? _smallStorageItemDTOZentile->definition() : nullptr;
    if (const auto list = _listContext.lock(); list && definition) {
        list->addOneTriggered(definition);
    }
}

// Unlike destroy, this leaves the handlers and _waiting in place, since the tile lives on and can
// be filled again.
void SmallStorageItemRendererViewControllerZentile::deinit() {
    release();
}

void SmallStorageItemRendererViewControllerZentile::release() {
    // This check and the next one matter when the tile goes before setView or setContext ran: then
    // there is no picture control or no attribute factory.
    if (const auto content = YardSupport::resources(); content && imgItemPreview) {
        content->releaseSkin(imgItemPreview);
    }
    if (_attributesFactory) {
        _attributesFactory->clear();
    }
    // What it shows next is built afresh.
    _smallStorageItemDTOZentile = nullptr;
    _shown.clear();
}

void SmallStorageItemRendererViewControllerZentile::destroy() {
    release();
    // The list can outlive the tile, so the handler comes off here; the object and method bound
    // must be the same pair that setContext added.
    if (const auto list = _listContext.lock()) {
        list->onDeinitedSignal().remove(bound(this, &SmallStorageItemRendererViewControllerZentile::deinit));
    }
    _waiting = nullptr;
    BaseListController::destroy();
}

} // namespace duzeva::game
