#pragma once

#include "core/context/DispatcherEvent.h"

namespace duzeva::game {

class MuseumLevelDefinition;

/// There are new locomotives in the museum, or the player claimed a reward.
class MuseumModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* NEW_LOCOS_COUNT_CHANGED = "MuseumModelEvent.NEW_LOCOS_COUNT_CHANGED";
    static constexpr const char* MUSEUM_LEVEL_REWARD_CLAIMED = "MuseumModelEvent.MUSEUM_LEVEL_REWARD_CLAIMED";

    using DispatcherEvent::DispatcherEvent;

    /// The level whose reward was claimed.
    Ref<MuseumLevelDefinition> museumLevel;
};

/// The player has left the museum.
class CloseMuseumEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* CLOSE = "CloseMuseumEvent.CLOSE";

    using DispatcherEvent::DispatcherEvent;
};

} // namespace duzeva::game
