/*
 * Shows the box's fill in the label inside the nested view cfcCapacity, and lets the player accept
 * all only while the amount is above 0.
 */
#include "game/view/gifts/receive/ReceivedGiftsControllerMobileZentile.h"

#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"

namespace duzeva::game {

void ReceivedGiftsControllerMobileZentile::describe(ClassBuilder<ReceivedGiftsControllerMobileZentile>& c) {
    c.base<ReceivedGiftsControllerZentile>().component(&ReceivedGiftsControllerMobileZentile::cfcCapacity,
                                                       "cfcCapacity");
}

void ReceivedGiftsControllerMobileZentile::setCapacity(int amount, int capacity) {
    _capacity = capacity;
    cfcCapacity->component<ui::IHaveText>("lblCapacity")->setText(capacityText(amount, capacity));
    btnCollectAll->setEnabled(amount > 0);
    // A box over its limit is full too: 21 of 20 turns the view to FULL as 20 of 20 does, and 19
    // brings back the default state.
    if (amount >= capacity) {
        cfcCapacity->setCurrentState(FULL_STATE);
    } else {
        cfcCapacity->changeStateToDefault();
    }
}

} // namespace duzeva::game
