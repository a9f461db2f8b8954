/*
 * Takes the values that animations write and passes each change on to the target. Position, size
 * and scale go into the target's animation transform, while rotation and colour are combined here
 * with the target's own value and sent straight to its native setters. Each value is stored first,
 * so it can be read back even when no target is left.
 */
#include "ui/base/UIAnimationData.h"

#include "ui/base/UIControlTransform.h"
#include "ui/util/UIHelpers.h"

namespace duzeva::ui {

void UIAnimationData::describe(ClassBuilder<UIAnimationData>& c) {
    c.property("target", &UIAnimationData::target, &UIAnimationData::setTarget)
        .property("x", &UIAnimationData::x, &UIAnimationData::setX)
        .property("y", &UIAnimationData::y, &UIAnimationData::setY)
        .property("width", &UIAnimationData::width, &UIAnimationData::setWidth)
        .property("height", &UIAnimationData::height, &UIAnimationData::setHeight)
        .property("scaleX", &UIAnimationData::scaleX, &UIAnimationData::setScaleX)
        .property("scaleY", &UIAnimationData::scaleY, &UIAnimationData::setScaleY)
        .property("rotation", &UIAnimationData::rotation, &UIAnimationData::setRotation)
        .property("color", &UIAnimationData::color, &UIAnimationData::setColor);
}

Ref<ITransformTarget> UIAnimationData::target() const {
    return _target.lock();
}

// Stores the target without replaying values written earlier, so the target has to be set before
// the first write.
void UIAnimationData::setTarget(ITransformTarget* target) {
    _target = target;
}

// Writing 0 to a fresh object changes nothing, so the target is not even asked for its animation
// transform, which it makes on demand.
void UIAnimationData::setX(double x) {
    if (change(_x, x)) {
        _target->animationTransform().setX(x);
    }
}

void UIAnimationData::setY(double y) {
    if (change(_y, y)) {
        _target->animationTransform().setY(y);
    }
}

void UIAnimationData::setWidth(double width) {
    if (change(_width, width)) {
        _target->animationTransform().setW(width);
    }
}

void UIAnimationData::setHeight(double height) {
    if (change(_height, height)) {
        _target->animationTransform().setH(height);
    }
}

void UIAnimationData::setScaleX(double scaleX) {
    if (change(_scaleX, scaleX)) {
        _target->animationTransform().setSx(scaleX);
    }
}

void UIAnimationData::setScaleY(double scaleY) {
    if (change(_scaleY, scaleY)) {
        _target->animationTransform().setSy(scaleY);
    }
}

void UIAnimationData::setRotation(double rotation) {
    if (change(_rotation, rotation)) {
        // A control turned by 30 with an animated 15 shows 45; its own rotation stays 30.
        _target->setNativeRotation(_target->rotation() + rotation);
    }
}

void UIAnimationData::setColor(int color) {
    if (change(_color, color)) {
        _target->setNativeColor(ColorUtils::multiply(color, _target->color()));
    }
}

} // namespace duzeva::ui
