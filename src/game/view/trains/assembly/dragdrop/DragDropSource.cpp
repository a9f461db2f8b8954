/*
 * Lays a clear, hit-testable area at a given offset and size, and exposes the press and release
 * signals of its own interaction object, so a caller can listen without reaching into the control.
 */
#include "game/view/trains/assembly/dragdrop/DragDropSource.h"

#include "runtime/ClassBuilder.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIHitZone.h"
#include "ui/layout/UILayoutData.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {

void DragDropSource::describe(ClassBuilder<DragDropSource>& c) {
    c.base<ui::GroupUIControl>();
}

// The left edge is fixed at 0; `top` alone shifts the area within its parent's layout.
DragDropSource::DragDropSource(ui::UIFactory* factory, double width, double height, double top)
    : GroupUIControl(factory) {
    // Clear, but hit like any skin.
    setSkin(factory->framework()->quadFrom(0, 0));
    setWidth(width);
    setHeight(height);
    const auto layout = make<ui::UILayoutData>();
    layout->setLeft(0);
    layout->setTop(top);
    setLayoutData(layout);
}

ui::UISignal0& DragDropSource::onMouseDown() {
    return interaction()->onMouseDown();
}

ui::UISignal0& DragDropSource::onMouseUp() {
    return interaction()->onMouseUp();
}

} // namespace duzeva::game
