#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// Marks the records that name another record by its object type and id.
class IDefinitionReference : public virtual Object {};

} // namespace duzeva::game
