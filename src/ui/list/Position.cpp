/*
 * Lists a slot's fields for the class description and builds two special slots, one at zero and
 * one a page further on.
 */
#include "ui/list/Position.h"

namespace duzeva::ui {

void Position::describe(ClassBuilder<Position>& c) {
    c.property("x", &Position::x)
        .property("y", &Position::y)
        .property("width", &Position::width)
        .property("height", &Position::height)
        .property("percentX", &Position::percentX)
        .property("percentY", &Position::percentY)
        .writeOnly("percent", &Position::setPercent);
}

Ref<Position> Position::getDefault() {
    const auto slot = make<Position>();
    slot->x = slot->y = slot->width = slot->height = 0;
    return slot;
}

Ref<Position> Position::cloneOffset() const {
    const auto slot = make<Position>();
    slot->x = x;
    slot->y = y;
    slot->width = width;
    slot->height = height;
    slot->percentX = percentX;
    slot->percentY = percentY;
    // Set, not increased: a clone of a clone also lies one page along. x and y stay as they are.
    slot->_offset = 1;
    return slot;
}

} // namespace duzeva::ui
