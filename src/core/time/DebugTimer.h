#pragma once

#include <cstdint>
#include <map>
#include <string>

/// Notes when each phase of the start-up began, for a developer to look at.
namespace duzeva::core::DebugTimer {

void start(const std::string& tag);

/// The `AppTimer` reading of each tag's latest start.
const std::map<std::string, std::int64_t>& times();

} // namespace duzeva::core::DebugTimer
