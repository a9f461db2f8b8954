#pragma once

#include "runtime/Object.h"

namespace duzeva::zentile {

/// The base for an application's own pools of nodes. The engine pools none itself.
class GNodePool : public virtual Object {};

} // namespace duzeva::zentile
