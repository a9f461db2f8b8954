/*
 * Passes changes down a chain of transforms until the last link turns the accumulated values into
 * a rounded rectangle for its target. Just a mask of what changed travels down; the values are
 * read back up through the parents at the end. A paused link can therefore merge several changes
 * into one mask and still deliver the latest values.
 */
#include "ui/base/UIControlTransform.h"

#include "runtime/Number.h"
#include "ui/util/UIHelpers.h"

namespace duzeva::ui {

namespace {

double roundToThousandths(double value) {
    return roundHalfUp(value * 1000) / 1000;
}

} // namespace

void UIControlTransform::setChild(UIControlTransform& child) {
    child._parent = this;
    _child = &child;
}

void UIControlTransform::resume() {
    // Cleared first, or update would only collect the mask again.
    _isPaused = false;
    if (_toUpdate != 0) {
        update(std::exchange(_toUpdate, 0));
    }
}

int UIControlTransform::color() const {
    return _parent ? ColorUtils::multiply(_color, _parent->color()) : _color;
}

void UIControlTransform::update(int mask) {
    if (_isPaused) {
        _toUpdate |= mask;
    } else if (_child) {
        _child->update(mask);
    }
}

void UIControlFinalRect::update(int mask) {
    if (mask & HORIZONTAL) {
        updateAxis(_horizontal, {x(), w()}, sx(),
                   {&ITransformTarget::setNativeX, &ITransformTarget::setNativeWidth, &ITransformTarget::setFinalX,
                    &ITransformTarget::setFinalWidth});
    }
    if (mask & VERTICAL) {
        updateAxis(_vertical, {y(), h()}, sy(),
                   {&ITransformTarget::setNativeY, &ITransformTarget::setNativeHeight, &ITransformTarget::setFinalY,
                    &ITransformTarget::setFinalHeight});
    }
    if (mask & COLOR) {
        _target.setNativeColor(color());
    }
    if (mask & ROTATION) {
        _target.setNativeRotation(rotation());
    }
    if (mask & ALPHA) {
        _target.setNativeAlpha(alpha());
    }
}

void UIControlFinalRect::updateAxis(Axis& axis, Span unscaled, double scale, const AxisSetters& setters) {
    // Position 100 and size 50 at scale 2 give 75 and 100, so the centre stays at 125.
    const double scaledSize = unscaled.size * scale;
    const Span next{roundToThousandths(unscaled.position - (scaledSize - unscaled.size) / 2),
                    roundToThousandths(scaledSize)};
    // Compared before current is replaced, or neither announcement below would be made.
    const bool moved = next.position != axis.current.position;
    const bool resized = next.size != axis.current.size;
    axis.current = next;

    // Any of these calls may come back here, so each reads the axis afresh.
    if (axis.native.position != axis.current.position) {
        // Noted before the call, so that a nested update does not hand over the same value again.
        axis.native.position = axis.current.position;
        (_target.*setters.nativePosition)(axis.native.position);
    }
    if (axis.native.size != axis.current.size) {
        axis.native.size = axis.current.size;
        (_target.*setters.nativeSize)(axis.native.size);
    }
    if (resized) {
        (_target.*setters.finalSize)(axis.current.size);
    }
    if (moved) {
        (_target.*setters.finalPosition)(axis.current.position);
    }
}

} // namespace duzeva::ui
