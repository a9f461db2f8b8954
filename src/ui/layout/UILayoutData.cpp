/*
 * Registers the layout offsets and anchors as named properties, copies them, and sets up the
 * variant that fills its parent. A new property has to be added both to `describe` and to `clone`,
 * which each go through the fields by hand.
 */
#include "ui/layout/UILayoutData.h"

namespace duzeva::ui {

void UILayoutData::describe(ClassBuilder<UILayoutData>& c) {
    c.property("left", &UILayoutData::left, &UILayoutData::setLeft)
        .property("top", &UILayoutData::top, &UILayoutData::setTop)
        .property("right", &UILayoutData::right, &UILayoutData::setRight)
        .property("bottom", &UILayoutData::bottom, &UILayoutData::setBottom)
        .property("horizontal", &UILayoutData::horizontal, &UILayoutData::setHorizontal)
        .property("vertical", &UILayoutData::vertical, &UILayoutData::setVertical)
        .property("percent", &UILayoutData::percent, &UILayoutData::setPercent)
        .property("leftAnchor", &UILayoutData::leftAnchor, &UILayoutData::setLeftAnchor)
        .property("topAnchor", &UILayoutData::topAnchor, &UILayoutData::setTopAnchor)
        .property("rightAnchor", &UILayoutData::rightAnchor, &UILayoutData::setRightAnchor)
        .property("bottomAnchor", &UILayoutData::bottomAnchor, &UILayoutData::setBottomAnchor)
        .property("horizontalAnchor", &UILayoutData::horizontalAnchor, &UILayoutData::setHorizontalAnchor)
        .property("verticalAnchor", &UILayoutData::verticalAnchor, &UILayoutData::setVerticalAnchor);
}

bool UILayoutData::hasAnchor() const {
    return _leftAnchor || _topAnchor || _rightAnchor || _bottomAnchor || _horizontalAnchor || _verticalAnchor;
}

// Writes the fields directly instead of through the setters, so no update is dispatched for the
// copy. The anchors are copied as weak references and still point to the same siblings. A clone of
// `FillLayoutData` is a plain `UILayoutData` with its four edges at 0.
Ref<UILayoutData> UILayoutData::clone() const {
    const Ref copy = make<UILayoutData>();
    copy->_left = _left;
    copy->_top = _top;
    copy->_right = _right;
    copy->_bottom = _bottom;
    copy->_horizontal = _horizontal;
    copy->_vertical = _vertical;
    copy->_percent = _percent;
    copy->_leftAnchor = _leftAnchor;
    copy->_topAnchor = _topAnchor;
    copy->_rightAnchor = _rightAnchor;
    copy->_bottomAnchor = _bottomAnchor;
    copy->_horizontalAnchor = _horizontalAnchor;
    copy->_verticalAnchor = _verticalAnchor;
    return copy;
}

// Two opposite edges at 0 fix both position and size. The updates these setters dispatch reach
// nobody, as no listener can be added yet.
FillLayoutData::FillLayoutData() {
    setLeft(0);
    setTop(0);
    setRight(0);
    setBottom(0);
}

} // namespace duzeva::ui
