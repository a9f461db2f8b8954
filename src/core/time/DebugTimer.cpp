/*
 * Keeps one `AppTimer` reading per tag: starting a tag again overwrites its reading, and nothing
 * here removes one.
 */
#include "core/time/DebugTimer.h"

#include "core/time/AppTimer.h"

namespace duzeva::core::DebugTimer {
namespace {

std::map<std::string, std::int64_t> startTimes;

} // namespace

void start(const std::string& tag) {
    startTimes[tag] = AppTimer::getTimer();
}

const std::map<std::string, std::int64_t>& times() {
    return startTimes;
}

} // namespace duzeva::core::DebugTimer
