#pragma once

#include "ui/zentile/ZentileDescriptorFactory.h"

namespace duzeva::game {

/// The class table of all the client's UI packages. The game's own controls are added to it.
class DuzevaDescriptorFactory final : public ui::ZentileDescriptorFactory {};

} // namespace duzeva::game
