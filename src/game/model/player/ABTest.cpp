/*
 * Stores one group per test name; a repeated `initialize` overwrites the tests it names and keeps
 * the rest.
 */
#include "game/model/player/ABTest.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::game {

void ABTest::initialize(const Value& data) {
    if (data.isNull()) {
        return;
    }
    for (const std::string& name : core::ReflectUtil::getFields(data)) {
        _groups[name] = core::ReflectUtil::getStringField(data, name);
    }
}

bool ABTest::checkABState(const std::string& name, const std::string& group) const {
    const auto found = _groups.find(name);
    // An unknown test gives false, as does one stored without a group.
    return found != _groups.end() && found->second == group;
}

bool ABTest::isVideoRewardOfType(const std::string& type) const {
    return checkABState("video_reward", type);
}

} // namespace duzeva::game
