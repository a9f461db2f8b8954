/*
 * Lets the storage list reuse the screen's own delegate interface: cards receive this controller
 * as their renderer context, and their calls go on to the screen, which is held weakly. The screen
 * supplies a provider and a category id, and scroll events then fill a map from category to
 * position that is read when the category returns. The forwarding calls use the locked delegate at
 * once, so the screen must still be alive when a card calls.
 */
#include "game/view/storage/StorageItemsListController.h"

#include "game/view/storage/renderer/StorageItemRendererViewController.h"
#include "game/view/widgets/ListArrows.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

void StorageItemsListController::describe(ClassBuilder<StorageItemsListController>& c) {
    using T = StorageItemsListController;
    c.component(&T::listItems, "listItems")
        .component(&T::btnNext, "btnNext")
        .component(&T::btnPrev, "btnPrev")
        .component(&T::btnEnd, "btnEnd")
        .component(&T::btnBegin, "btnBegin");
}

StorageItemsListController::StorageItemsListController(const ui::ComponentsMap& components,
                                                       IStorageScreenControllerDelegate* delegate)
    : _delegate(delegate) {
    // Fills listItems and the four buttons by the names given in describe, so it has to run before
    // the first use of listItems below.
    ui::ViewFactory::mapComponents(this, components);
    listItems->setControlClass(&classOf<StorageItemRendererViewController>());
    listItems->setRendererContext(Value(static_cast<const Object*>(this)));
    listItems->onScrollPositionChanged().add(bound(this, &StorageItemsListController::onListScrollComplete));
    // Paging needs the four buttons together; on mobile, or with one of them missing, _arrows
    // stays null and dispose skips it.
    if (!ui::ViewFactory::isMobile() && btnNext && btnPrev && btnEnd && btnBegin) {
        _arrows = make<ListControlArrows>(listItems, btnNext, btnPrev, btnEnd, btnBegin);
    }
}

void StorageItemsListController::onStorageItemSell(BaseItemDTO* item) {
    _delegate.lock()->onStorageItemSell(item);
}

void StorageItemsListController::onStorageItemUse(BaseItemDTO* item) {
    _delegate.lock()->onStorageItemUse(item);
}

void StorageItemsListController::onStorageItemPreview(BaseItemDTO* item) {
    _delegate.lock()->onStorageItemPreview(item);
}

void StorageItemsListController::onStorageItemDisplayed(BaseItemDTO* item) {
    _delegate.lock()->onStorageItemDisplayed(item);
}

ui::UIFactory* StorageItemsListController::uiFactory() const {
    return _delegate.lock()->uiFactory();
}

core::Signal0& StorageItemsListController::onInitedSignal() {
    return _delegate.lock()->onInitedSignal();
}

core::Signal0& StorageItemsListController::onDeinitedSignal() {
    return _delegate.lock()->onDeinitedSignal();
}

// Answers null for whatever target it gets; unlike the calls above, the screen is not asked.
Object* StorageItemsListController::injectInto(Object* /*target*/) {
    return nullptr;
}

void StorageItemsListController::show() {
    listItems->setVisible(true);
}

// Changes visibility alone. The provider and the remembered positions stay, so the list can come
// back after a preview without being rebuilt.
void StorageItemsListController::hide() {
    listItems->setVisible(false);
}

void StorageItemsListController::showStorageItems(const Ref<ui::ListProvider>& provider, const std::string& categoryUId,
                                                  bool ignoreSavedPosition) {
    // The saved position is read and the category remembered before the list changes: a shorter list clamps the
    // scroll position, and that clamp belongs to the new category, not to the one that the player is leaving.
    const auto saved = _listPositions.find(categoryUId);
    const std::optional<int> wanted =
        saved == _listPositions.end() || ignoreSavedPosition ? std::nullopt : std::optional(saved->second);
    _categoriesUId = categoryUId;
    listItems->setDataProvider(provider);
    if (wanted) {
        // The list may have shrunk since the position was stored: with 12 saved and a maximum of 8
        // now, it scrolls to 8.
        listItems->setScrollPosition(std::min(*wanted, listItems->maxScrollPosition()));
    }
}

const Ref<ui::ListProvider>& StorageItemsListController::dataProvider() const {
    return listItems->dataProvider();
}

// An empty result means that no scroll was stored for the category, which differs from a stored 0.
std::optional<int> StorageItemsListController::listPosition(const std::string& categoryUId) const {
    const auto found = _listPositions.find(categoryUId);
    return found == _listPositions.end() ? std::nullopt : std::optional(found->second);
}

void StorageItemsListController::dispose() {
    if (_arrows) {
        _arrows->dispose();
        _arrows = nullptr;
    }
    unbindAll();
}

void StorageItemsListController::onListScrollComplete() {
    // Before the first showStorageItems there is no category to store a position under, so such
    // scrolls are dropped.
    if (_categoriesUId) {
        _listPositions[*_categoriesUId] = listItems->scrollPosition();
    }
}

} // namespace duzeva::game
