#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// The yard's storage filter panel: which locomotives and wagons the storage list offers for the train, and in what
/// order. The tablet and the phone each have one.
class ICYFilterStorageControllerZentile : public virtual Object {
public:
    /// Rebuilds the categories and the entries for the train as it now is.
    virtual void refreshStorage() = 0;
    /// While a part dragged out of the train may be dropped back into storage.
    virtual void showCancelArea(bool visibility, bool selected) = 0;
    /// Follows the screen's state; `stateChanged` also at every opening.
    virtual void updateState(bool stateChanged) = 0;
    /// Opens the shop on what the panel shows.
    virtual void onBtnShopTriggered() = 0;
    /// The screen is closing.
    virtual void close() = 0;
    /// The screen is gone: the panel lets go of its filter bar, its lists and its handlers.
    virtual void dispose() = 0;
};

} // namespace duzeva::game
