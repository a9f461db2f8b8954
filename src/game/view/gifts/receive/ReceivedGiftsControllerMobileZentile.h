#pragma once

#include "game/view/gifts/receive/ReceivedGiftsControllerZentile.h"

namespace duzeva::ui {
class NestedView;
}

namespace duzeva::game {

/// The phone's gift box, whose capacity is a small nested view that turns to "FULL" when the box is.
class ReceivedGiftsControllerMobileZentile final : public ReceivedGiftsControllerZentile {
public:
    static constexpr const char* FULL_STATE = "FULL";

    static void describe(ClassBuilder<ReceivedGiftsControllerMobileZentile>& c);

    using ReceivedGiftsControllerZentile::ReceivedGiftsControllerZentile;

    void setCapacity(int amount, int capacity) override;

    Ref<ui::NestedView> cfcCapacity;
};

} // namespace duzeva::game
