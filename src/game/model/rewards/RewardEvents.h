#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

/// The player has seen today's reward, which is now to be granted.
class DailyRewardEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SHOWED = "DailyRewardEvent.SHOWED";

    DailyRewardEvent(std::string_view type, std::string objectTypeId, std::string objectDefinitionId, int amount)
        : DispatcherEvent(type),
          objectTypeId(std::move(objectTypeId)),
          objectDefinitionId(std::move(objectDefinitionId)),
          amount(amount) {}

    /// "material", "whistle" or "xp".
    std::string objectTypeId;
    std::string objectDefinitionId;
    int amount;
};

/// The timed reward is ready.
class TimedRewardEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* ITEM_AVAILABLE = "TimedRewardEvent.ITEM_AVAILABLE";

    using DispatcherEvent::DispatcherEvent;
};

/// The player collects the timed reward.
class TimedRewardCollectEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* COLLECT = "TimedRewardCollectEvent.COLLECT";

    TimedRewardCollectEvent(std::string_view type, bool publishStory)
        : DispatcherEvent(type), publishStory(publishStory) {}

    bool publishStory;
};

} // namespace duzeva::game
