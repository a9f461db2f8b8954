#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// Marks the data that a screen, popup or dialog is opened with.
class IViewData : public virtual Object {};

} // namespace duzeva::game
