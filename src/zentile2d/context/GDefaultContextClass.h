#pragma once

#include "runtime/Object.h"

namespace duzeva::zentile {

/// The class of context that a `GContextConfig` names until it is told another: `GHostContext`, which defines this
/// beside itself, so that a config knows of the host's context no more than its class.
const Class& defaultContextClass();

} // namespace duzeva::zentile
