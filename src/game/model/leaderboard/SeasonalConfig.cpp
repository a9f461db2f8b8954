/*
 * Builds a season from its data, multiplying both times by 1000, so a start of 1,700 becomes
 * 1,700,000 ms.
 */
#include "game/model/leaderboard/SeasonalConfig.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

SeasonalConfig::SeasonalConfig(const Value& data)
    : id(ReflectUtil::getTextField(data, "id", true)),
      startTimeMs(ReflectUtil::getFloatField(data, "start_time", false) * 1000),
      endTimeMs(ReflectUtil::getFloatField(data, "end_time", false) * 1000) {}

} // namespace duzeva::game
