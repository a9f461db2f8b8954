/*
 * Loads the kinds of video reward and their watch limits. A reward keeps the limit of its own row
 * as a default setting, and `maxCount` asks whichever setting is active.
 */
#include "game/definitions/VideoRewardDefinition.h"

#include "game/core/Config.h"
#include "game/core/definitions/DefinitionParser.h"

namespace duzeva::game {

void VideoRewardSettingDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _maxCount = parser.getValueInt(row, "max_count", 0);
}

void VideoRewardDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _type = parser.getText(row, "name");
    _rewardType = parser.getText(row, "reward_type");
    _rewardConstant = parser.getValueFloat(row, "reward_constant");
    _countResetType = parser.getText(row, "count_reset_type");
    _countResetTime = parser.getTime(row, "count_reset_time");
    // One shared bit is enough: mask 6 with platform 2 gives 2, so true, while platform 1 gives 0,
    // so false.
    _isSupportedAtCurrentProductPlatform =
        (parser.getValueInt(row, "platform_bit_mask") & Config::PRODUCT_PLATFORM()) != 0;
    // Parses the same row again as a setting. This must happen before `maxCount` is called, which
    // follows the active setting without a test.
    _setting.readDefault(ObjectType::VIDEO_REWARD_OVERRIDE, row, parser);
}

} // namespace duzeva::game
