#pragma once

#include "runtime/Ref.h"

namespace duzeva::zentile {
class GUIElement;
}
namespace duzeva::ui {
class IBaseControl;
}

namespace duzeva::game {

/// The 2D engine's element that draws a control which the scene graph's backend built, so that what only the engine
/// can draw (a train, a building, a gradient) goes inside it; null for a control of any other backend, which then
/// keeps its place and shows none of that.
Ref<zentile::GUIElement> engineElementOf(const ui::IBaseControl* control);

} // namespace duzeva::game
