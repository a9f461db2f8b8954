#pragma once

#include "runtime/Value.h"

namespace duzeva::game {

class CrossPromoOffer;

/// The tracking event of a cross promotion that was put before the player.
struct CrossPromoTrackingAction {
    static constexpr const char* PRESENTED = "crosspromo";

    static Value createData(const CrossPromoOffer* offer);
};

} // namespace duzeva::game
