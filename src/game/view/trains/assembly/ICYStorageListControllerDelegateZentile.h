#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class Definition;

/// What the buttons of the yard's storage list ask of the screen. The list needs nothing else of it.
class ICYStorageListControllerDelegateZentile : public virtual Object {
public:
    /// Puts as many of the item on the train as the player holds and the train takes.
    virtual void addMaxTriggered(Definition* definition) = 0;
    /// Puts one of the item on the train, when the player holds one and the train takes it.
    virtual void addOneTriggered(Definition* definition) = 0;
    /// The buy tile at the end of the list was pressed.
    virtual void onBtnShopTrigger() = 0;
};

} // namespace duzeva::game
