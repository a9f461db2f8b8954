/*
 * Builds ready-made slots and describes the fields by name; "percent" is write-only because its
 * one value sets two flags that may differ.
 */
#include "ui/control/list/Position.h"

namespace duzeva::ui {

void Position::describe(ClassBuilder<Position>& c) {
    c.property("x", &Position::x)
        .property("y", &Position::y)
        .property("width", &Position::width)
        .property("height", &Position::height)
        .property("percentX", &Position::percentX)
        .property("percentY", &Position::percentY)
        .writeOnly("percent", &Position::setPercent)
        .readOnly("offset", &Position::offset);
}

Ref<Position> Position::getDefault() {
    const Ref position = make<Position>();
    // Replaces only the unset markers; both percent flags stay true.
    position->x = 0;
    position->y = 0;
    position->width = 0;
    position->height = 0;
    return position;
}

Ref<Position> Position::cloneOffset() const {
    const Ref copy = make<Position>();
    copy->x = x;
    copy->y = y;
    copy->width = width;
    copy->height = height;
    copy->percentX = percentX;
    copy->percentY = percentY;
    // Set, not added to: a copy of a copy still has offset 1.
    copy->_offset = 1;
    return copy;
}

void Position::setPercent(bool percent) {
    percentX = percent;
    percentY = percent;
}

} // namespace duzeva::ui
