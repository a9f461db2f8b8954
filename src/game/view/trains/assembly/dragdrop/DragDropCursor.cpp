/*
 * Reads the cursor through one static factory reference and gives a default point while none is
 * set.
 */
#include "game/view/trains/assembly/dragdrop/DragDropCursor.h"

#include "ui/util/UIUtils.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {
namespace {

Ref<ui::UIFactory>& factory() {
    static Ref<ui::UIFactory> current;
    return current;
}

zentile::GPoint position() {
    const auto& uiFactory = factory();
    return uiFactory ? ui::UIUtils::mouseInUI(uiFactory->framework()) : zentile::GPoint();
}

} // namespace

void DragDropCursor::init(ui::UIFactory* uiFactory) {
    factory() = uiFactory;
}

void DragDropCursor::clear(const ui::UIFactory* uiFactory) {
    // Only the factory now held is let go, so a late clear from an earlier screen leaves a newer
    // one's in place.
    if (factory().get() == uiFactory) {
        factory() = nullptr;
    }
}

double DragDropCursor::mouseX() {
    return position().x;
}

double DragDropCursor::mouseY() {
    return position().y;
}

} // namespace duzeva::game
