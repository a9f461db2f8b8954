/*
 * Steps an extension up one level and adds up its values so far.
 */
#include "game/model/station/ExtensionData.h"

#include "runtime/Number.h"

#include <algorithm>

namespace duzeva::game {

Ref<ExtensionData> ExtensionData::getNextExtension() const {
    return hasNext() ? make<ExtensionData>(_def, _level + 1) : nullptr;
}

int ExtensionData::getSumValueInt() const {
    double sum = 0;
    // With values "2", "3" and "5", level 2 gives 5. A missing or non-numeric value counts as 0,
    // and a level above the top stops at the last one defined.
    for (int level = 1; level <= std::min(_level, _def->numLevels()); ++level) {
        sum += static_cast<double>(parseLeadingInt(_def->getValue(level).value_or("")).value_or(0));
    }
    return toInt(sum);
}

} // namespace duzeva::game
