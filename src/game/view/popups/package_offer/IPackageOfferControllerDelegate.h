#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// The owner that the package offer's wagons panel is handed.
class IPackageOfferControllerDelegate : public virtual Object {};

} // namespace duzeva::game
