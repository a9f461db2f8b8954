#pragma once

#include "game/view/gui/IViewControllerDelegate.h"
#include "game/view/widgets/ListContexts.h"

#include <string>

namespace duzeva::ui {
class ListProvider;
} // namespace duzeva::ui

namespace duzeva::game {

class Definition;

/// What the tiles of the yard's storage list, and the screen, ask of the list.
class ICYStorageListControllerZentile : public virtual IViewControllerDelegate {
public:
    virtual Ref<ui::ListProvider> getListData() const = 0;
    /// Shows the entries of a category, where the list was left in it unless told otherwise.
    virtual void setListData(ui::ListProvider* dataProvider, const std::string& categoryUId, int toDisplayIndex = 0,
                             bool ignorePreviewListPosition = false) = 0;
    virtual void setVisibility(bool visible) = 0;
    /// Every entry, the buy tile included, not only those on screen.
    virtual int getCountOfVisibleItems() const = 0;
    virtual void addMaxTriggered(Definition* definition) = 0;
    virtual void addOneTriggered(Definition* definition) = 0;
    /// Clears the item's new-item mark.
    virtual void onItemDisplayed(Definition* definition) = 0;
    virtual void onBtnShopTriggered() = 0;
};

/// What the list hands its tiles.
class StorageListRendererContext final : public ListRendererContext {
public:
    using ListRendererContext::ListRendererContext;
};

} // namespace duzeva::game
