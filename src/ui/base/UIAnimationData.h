#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {

class ITransformTarget;

/// What state animations move in place of the control. Position, size and rotation add to the laid-out values, scale
/// and colour multiply them, and each write shows at once. The initial values leave the control as it is.
class UIAnimationData final : public virtual Object {
public:
    static void describe(ClassBuilder<UIAnimationData>& c);

    Ref<ITransformTarget> target() const;
    void setTarget(ITransformTarget* target);

    double x() const { return _x; }
    void setX(double x);
    double y() const { return _y; }
    void setY(double y);
    double width() const { return _width; }
    void setWidth(double width);
    double height() const { return _height; }
    void setHeight(double height);
    double scaleX() const { return _scaleX; }
    void setScaleX(double scaleX);
    double scaleY() const { return _scaleY; }
    void setScaleY(double scaleY);
    double rotation() const { return _rotation; }
    void setRotation(double rotation);
    int color() const { return _color; }
    void setColor(int color);

private:
    /// Stores the value, and tells whether it is to be applied. A tween may well outlast its control.
    template <class T>
    bool change(T& field, T value) {
        return std::exchange(field, value) != value && _target;
    }

    Weak<ITransformTarget> _target;
    double _x = 0;
    double _y = 0;
    double _width = 0;
    double _height = 0;
    double _scaleX = 1;
    double _scaleY = 1;
    double _rotation = 0;
    int _color = -1;
};

} // namespace duzeva::ui
