/*
 * Names the changes of the player's profile that `PlayerModel` announces after storing them. The
 * class adds no data of its own to the event, so a listener reads the new value from the model.
 */
#pragma once

#include "core/context/DispatcherEvent.h"

namespace duzeva::game {

/// Something changed in the player's profile.
class PlayerModelEvent final : public core::DispatcherEvent {
public:
    // Also follows `LEVEL_CHANGED`, since a new level moves the experience thresholds.
    static constexpr const char* EXPERIENCE_CHANGED = "PlayerModelEvent.EXPERIENCE_CHANGED";
    static constexpr const char* WHISTLES_CHANGED = "PlayerModelEvent.WHISTLES_CHANGED";
    static constexpr const char* LEVEL_CHANGED = "PlayerModelEvent.LEVEL_CHANGED";
    static constexpr const char* INTERNATIONAL_TRAIN_ACCEPTORS_CHANGED =
        "PlayerModelEvent.INTERNATIONAL_TRAIN_ACCEPTORS_CHANGED";
    // From here on the values lack the class prefix, so match them through these constants instead
    // of building the text.
    static constexpr const char* TRAINS_SLOTS_CHANGED_DEPOT = "TRAINS_SLOTS_CHANGED_DEPOT";
    static constexpr const char* TRAINS_SLOTS_CHANGED_LOCAL = "TRAINS_SLOTS_CHANGED_LOCAL";
    static constexpr const char* TRAINS_SLOTS_CHANGED_INTERNATIONAL = "TRAINS_SLOTS_CHANGED_INTERNATIONAL";
    static constexpr const char* PACKAGE_OFFER_CHANGED = "PACKAGE_OFFER_CHANGED";
    static constexpr const char* CROSS_PROMO_CHANGED = "CROSS_PROMO_CHANGED";
    static constexpr const char* MESSAGES_CHANGED = "MESSAGES_CHANGED";
    static constexpr const char* LOCATION_CHANGED = "LOCATION_CHANGED";

    using DispatcherEvent::DispatcherEvent;
};

} // namespace duzeva::game
