/*
 * Fills the yard's storage list and keeps a scroll place per category while the player switches
 * between them. created() gives the list its tile class and hands the tiles this controller as
 * their context; setListData then swaps the entries, and the scroll handler keeps the current
 * category's place up to date. Presses in the tiles come back here and go on to the delegate,
 * while a displayed item is reported to the storage model.
 */
#include "game/view/trains/assembly/storage/CYStorageListControllerZentile.h"

#include "game/core/ObjectType.h"
#include "game/model/storage/IStorageModel.h"
#include "game/view/trains/assembly/ICYStorageListControllerDelegateZentile.h"
#include "game/view/trains/assembly/storage/SmallStorageItemRendererViewControllerZentile.h"
#include "runtime/ClassBuilder.h"
#include "ui/control/scroller/ScrollerDragging.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

void CYStorageListControllerZentile::describe(ClassBuilder<CYStorageListControllerZentile>& c) {
    c.base<BaseViewController>()
        .path("duzeva.game.view.construction_yard_zentile.controller_storagelist.CYStorageListControllerZentile")
        .inject(&CYStorageListControllerZentile::storageModel)
        .component(&CYStorageListControllerZentile::listStorageItems, "listStorageItems");
}

CYStorageListControllerZentile::CYStorageListControllerZentile(const ui::ComponentsMap& componentsMap,
                                                               ICYStorageListControllerDelegateZentile* delegate)
    : _delegate(delegate) {
    ui::ViewFactory::mapComponents(this, componentsMap);
}

void CYStorageListControllerZentile::created() {
    BaseViewController::created();
    // The pointer goes through the list interface, since a tile casts its context back to that
    // interface in setContext.
    listStorageItems->setRendererContext(Value(
        make<StorageListRendererContext>(static_cast<Object*>(static_cast<ICYStorageListControllerZentile*>(this)))));
    listStorageItems->setControlClass(&classOf<SmallStorageItemRendererViewControllerZentile>());
    listStorageItems->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>()));
    listStorageItems->onScrollPositionChanged().add(bound(this, &CYStorageListControllerZentile::onListScrollComplete));
}

Ref<ui::ListProvider> CYStorageListControllerZentile::getListData() const {
    return listStorageItems->dataProvider();
}

void CYStorageListControllerZentile::setListData(ui::ListProvider* dataProvider, const std::string& categoryUId,
                                                 int toDisplayIndex, bool ignorePreviewListPosition) {
    listStorageItems->dragControl()->scrollTo(listStorageItems->scrollPosition(), 0);
    if (!_categoriesUId.empty()) {
        _listPositions[_categoriesUId] = listStorageItems->scrollPosition();
    }
    // Not yet the new category: showing the new entries moves the list, which must not count as the old one's place.
    _categoriesUId.clear();
    listStorageItems->setDataProvider(dataProvider);
    // From here on scroll changes are stored again, including those that the two calls below
    // cause.
    _categoriesUId = categoryUId;
    const auto stored = _listPositions.find(categoryUId);
    // A refresh of the same category finds the place stored at the start of this call and so stays
    // put. An empty id is never stored, so a list given with one goes to toDisplayIndex.
    if (!ignorePreviewListPosition && stored != _listPositions.end()) {
        // The list may have become shorter since: a stored 900 with a maximum of 600 gives 600.
        listStorageItems->setScrollPosition(std::min(stored->second, listStorageItems->maxScrollPosition()));
    } else if (dataProvider && dataProvider->length() > 0) {
        listStorageItems->scrollToItem(toDisplayIndex);
    }
}

// Called when the position changes, whether the player or setListData moved the list; before the
// first category is set there is no key to store under.
void CYStorageListControllerZentile::onListScrollComplete() {
    if (!_categoriesUId.empty()) {
        _listPositions[_categoriesUId] = listStorageItems->scrollPosition();
    }
}

void CYStorageListControllerZentile::setVisibility(bool visible) {
    listStorageItems->setVisible(visible);
}

int CYStorageListControllerZentile::getCountOfVisibleItems() const {
    const auto& data = listStorageItems->dataProvider();
    return data ? data->length() : 0;
}

// The delegate is held weakly, so a press that comes after it has gone is dropped.
void CYStorageListControllerZentile::addMaxTriggered(Definition* definition) {
    if (const auto delegate = _delegate.lock()) {
        delegate->addMaxTriggered(definition);
    }
}

void CYStorageListControllerZentile::addOneTriggered(Definition* definition) {
    if (const auto delegate = _delegate.lock()) {
        delegate->addOneTriggered(definition);
    }
}

void CYStorageListControllerZentile::onItemDisplayed(Definition* definition) {
    if (storageModel && definition) {
        storageModel->clearNewItemsCounter(ObjectType::PLAYER, definition);
    }
}

void CYStorageListControllerZentile::onBtnShopTriggered() {
    if (const auto delegate = _delegate.lock()) {
        delegate->onBtnShopTrigger();
    }
}

} // namespace duzeva::game
