/*
 * Tells whether an override holds at a given moment and when that answer changes next, from the
 * two times in its row.
 */
#include "game/definitions/TimedDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"

#include <cmath>

namespace duzeva::game {

// With a window from 100 to 200, a `now` of 50 gives 100, 150 gives 200, and 200 gives `NEVER`.
double TimedOverride::closestTriggerTimeInTheFuture(double now) const {
    // NaN marks a missing time. Without this test, a missing start with a future end would report
    // that end, although `isValid` never changes.
    if (std::isnan(_startTime) || std::isnan(_endTime)) {
        return NEVER;
    }
    if (now < _startTime) {
        return _startTime;
    }
    return now < _endTime ? _endTime : NEVER;
}

bool TimedOverride::isValid(double now) const {
    // Comparisons with NaN are false, so a missing time needs no test here.
    return _startTime <= now && now < _endTime;
}

void TimedOverride::readTimeWindow(const DefinitionRow& row, const DefinitionParser& parser) {
    _startTime = parser.getTime(row, ValueNames::START_TIME);
    _endTime = parser.getTime(row, ValueNames::END_TIME);
}

} // namespace duzeva::game
