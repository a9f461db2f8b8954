/*
 * Gives a scroller a highlight behind its content, shown and hidden through its alpha alone, so
 * the image stays in place between drags.
 */
#include "game/view/widgets/DropTargetScrollContainer.h"

#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"

namespace duzeva::game {

void DropTargetScrollContainer::describe(ClassBuilder<DropTargetScrollContainer>& c) {
    c.base<ui::Scroller>();
}

DropTargetScrollContainer::DropTargetScrollContainer(ui::UIFactory* factory) : ui::Scroller(factory) {
    _bg = _framework->createImage();
    _bg->setSkin(_framework->quadFrom(HIGHLIGHT_COLOR, 1));
    // Index 0 puts the highlight beneath whatever is added later.
    addChildAt(_bg, 0);
}

void DropTargetScrollContainer::showDropTarget() {
    _bg->setAlpha(HIGHLIGHT_ALPHA);
}

void DropTargetScrollContainer::hideDropTarget() {
    _bg->setAlpha(0);
}

void DropTargetScrollContainer::dispose() {
    // Disposed directly, since the scroller may no longer hold it.
    _bg->dispose();
    ui::Scroller::dispose();
}

} // namespace duzeva::game
