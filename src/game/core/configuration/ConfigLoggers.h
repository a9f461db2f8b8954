#pragma once

#include "runtime/Value.h"

/// Sets how talkative each log channel is.
namespace duzeva::game::ConfigLoggers {

/// The levels that a production or a development build starts with.
void config(bool production);

/// Applies the configuration file's "log" section: `{"trains": {"level": "DEBUG"}}`. Unknown levels change nothing.
void initialize(const Value& data);

} // namespace duzeva::game::ConfigLoggers
