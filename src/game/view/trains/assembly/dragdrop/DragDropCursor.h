#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

/// Where the finger or the mouse is, in UI coordinates, for the yard's drags. Class-level: it holds the screen's UI
/// factory from `init` until `clear`, and converts the touch position anew at every read.
struct DragDropCursor {
    static void init(ui::UIFactory* uiFactory);
    /// Lets go of the factory, when the screen that gave it ends.
    static void clear(const ui::UIFactory* uiFactory);
    static double mouseX();
    static double mouseY();
};

} // namespace duzeva::game
