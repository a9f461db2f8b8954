#pragma once

#include "runtime/Object.h"

namespace duzeva::zentile {

/// The base of every loaded resource that the engine knows.
class GAsset : public virtual Object {};

} // namespace duzeva::zentile
