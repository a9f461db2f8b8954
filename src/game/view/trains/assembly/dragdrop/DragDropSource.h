#pragma once

#include "ui/control/GroupUIControl.h"

namespace duzeva::game {

/// An invisible area over a storage tile's picture, whose press starts a drag from the list and whose release, before
/// the drag began, ends it.
class DragDropSource final : public ui::GroupUIControl {
public:
    static void describe(ClassBuilder<DragDropSource>& c);

    DragDropSource(ui::UIFactory* factory, double width, double height, double top);

    ui::UISignal0& onMouseDown();
    ui::UISignal0& onMouseUp();
};

} // namespace duzeva::game
