#pragma once

#include "game/view/gui/IViewControllerDelegate.h"

namespace duzeva::game {

class BaseItemDTO;

/// What a card of the storage's list may ask of the screen that shows it. The card checks nothing itself: the screen
/// decides what selling, using or previewing an item means.
class IStorageScreenControllerDelegate : public virtual IViewControllerDelegate {
public:
    virtual void onStorageItemSell(BaseItemDTO* item) = 0;
    virtual void onStorageItemUse(BaseItemDTO* item) = 0;
    virtual void onStorageItemPreview(BaseItemDTO* item) = 0;
    /// A card has started to show an item other than the one that it showed before.
    virtual void onStorageItemDisplayed(BaseItemDTO* item) = 0;
};

} // namespace duzeva::game
