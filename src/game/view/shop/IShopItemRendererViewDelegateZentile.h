#pragma once

#include "core/signals/Signal.h"
#include "game/view/gui/IViewControllerDelegate.h"

#include <string>

namespace duzeva::game {

class BaseItemDTO;
class IBuyValidationService;

/// What a shop tile asks of the list that shows it: the shop's item list and the what's-new screen both host tiles.
class IShopItemRendererViewDelegateZentile : public virtual IViewControllerDelegate {
public:
    /// Carries an object type id followed directly by a definition id; a tile that shows that item binds itself again.
    virtual core::Signal1<std::string>& onUpdatedSignal() = 0;
    /// The buy button of the tile that shows the item was pressed.
    virtual void onItemBuyTriggered(BaseItemDTO* itemDto) = 0;
    /// The picture of the tile that shows the item was pressed.
    virtual void onItemThumbTriggered(BaseItemDTO* itemDto) = 0;
    /// The tile has just been bound to the item.
    virtual void onItemDisplayed(BaseItemDTO* itemDto) = 0;
    /// The checks whose unmet requirements the tiles show.
    virtual IBuyValidationService* validationService() const = 0;
};

} // namespace duzeva::game
