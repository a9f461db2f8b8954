#pragma once

#include "game/view/gui/IViewControllerDelegate.h"

#include <string>

namespace duzeva::game {

class IPlayerModel;
class IReceivedGiftsDelegate;

/// What a row of the gift box asks of the gift box side of the screen, which is the rows' context.
class IGiftBoxRendererDelegate : public virtual IViewControllerDelegate {
public:
    /// Where the player's own portrait and name come from, for gems that the player may pass on.
    virtual IPlayerModel* playerModel() const = 0;
    /// The screen, which does what the row's buttons ask.
    virtual IReceivedGiftsDelegate* receivedGiftsDelegate() const = 0;
    /// A gift that keeps its "new" mark while the screen is shown, though the model has marked it seen.
    virtual bool isShownAsNew(const std::string& giftKey) const = 0;
};

} // namespace duzeva::game
