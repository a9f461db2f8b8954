/*
 * Enlarges the icon while the pointer is over the button and puts its size back afterwards. The
 * size is recorded on entry, and `updateScale` multiplies that record, so factors can change
 * during a hover without adding up. The record belongs to one icon, and an icon put in its place
 * is left alone.
 */
#include "ui/control/button/ScaleOverButton.h"

namespace duzeva::ui {

ScaleOverButton::ScaleOverButton(UIFactory* factory) : Button(factory) {
    onMouseOver().add(bound(this, &ScaleOverButton::onScale));
    onMouseOut().add(bound(this, &ScaleOverButton::onScaleRestored));
}

void ScaleOverButton::describe(ClassBuilder<ScaleOverButton>& c) {
    c.base<Button>()
        .property("iconOverScaleX", &ScaleOverButton::iconOverScaleX, &ScaleOverButton::setIconOverScaleX)
        .property("iconOverScaleY", &ScaleOverButton::iconOverScaleY, &ScaleOverButton::setIconOverScaleY);
}

void ScaleOverButton::setIconOverScaleX(double scale) {
    _iconOverScaleX = scale;
    updateScale();
}

void ScaleOverButton::setIconOverScaleY(double scale) {
    _iconOverScaleY = scale;
    updateScale();
}

void ScaleOverButton::onScale() {
    _grownIcon = _iconControl;
    if (_grownIcon) {
        _defaultWidth = _grownIcon->width();
        _defaultHeight = _grownIcon->height();
        updateScale();
    }
}

void ScaleOverButton::onScaleRestored() {
    // If the icon was replaced during the hover, the recorded size does not fit the new one and is
    // ignored.
    if (const Ref icon = std::exchange(_grownIcon, nullptr); icon && icon == _iconControl) {
        icon->setWidth(_defaultWidth);
        icon->setHeight(_defaultHeight);
    }
}

void ScaleOverButton::updateScale() {
    if (_grownIcon && _grownIcon == _iconControl) {
        // At 1.15 an icon 40 wide becomes 46; changing the factor to 1.5 mid-hover gives 60, not
        // 69.
        _grownIcon->setWidth(_defaultWidth * _iconOverScaleX);
        _grownIcon->setHeight(_defaultHeight * _iconOverScaleY);
    }
}

} // namespace duzeva::ui
