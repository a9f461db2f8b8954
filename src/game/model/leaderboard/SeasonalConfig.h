#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// Which of the seasons a configuration describes.
enum class SeasonalConfigEn { CURRENT, LAST, NEXT };

/// One season of the seasonal leaderboard.
class SeasonalConfig final : public Object {
public:
    /// From {"id", "start_time", "end_time"}, the times in seconds.
    explicit SeasonalConfig(const Value& data);

    std::string id;
    /// In milliseconds of server time.
    double startTimeMs = 0;
    double endTimeMs = 0;
};

} // namespace duzeva::game
