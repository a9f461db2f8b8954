#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {

class UIControlTransform;

/// The control at the end of a chain of transforms, as the chain and the animations see it: `UIControl`.
class ITransformTarget : public virtual Object {
public:
    // The final rectangle calls these with what has changed.

    virtual void setNativeX(double x) = 0;
    virtual void setNativeY(double y) = 0;
    virtual void setNativeWidth(double width) = 0;
    virtual void setNativeHeight(double height) = 0;
    virtual void setNativeRotation(double rotation) = 0;
    virtual void setNativeColor(int color) = 0;
    virtual void setNativeAlpha(double alpha) = 0;

    // And these afterwards.

    virtual void setFinalX(double x) = 0;
    virtual void setFinalY(double y) = 0;
    virtual void setFinalWidth(double width) = 0;
    virtual void setFinalHeight(double height) = 0;

    /// The link that moves the control away from its laid-out place without disturbing the layout.
    virtual UIControlTransform& animationTransform() = 0;
    /// As laid out, before any animation.
    virtual double rotation() const = 0;
    virtual int color() const = 0;
};

/// One link of the chain from a control's winning bounds to its final rectangle. Setters take the link's own share;
/// getters answer what has accumulated down to this link. The links of a chain are all parts of one control.
class UIControlTransform {
public:
    enum Update { HORIZONTAL = 1, VERTICAL = 2, COLOR = 4, ROTATION = 8, ALPHA = 16 };

    UIControlTransform() = default;
    UIControlTransform(const UIControlTransform&) = delete;
    UIControlTransform& operator=(const UIControlTransform&) = delete;
    virtual ~UIControlTransform() = default;

    void setChild(UIControlTransform& child);

    /// Collects updates until `resume`, which passes them on as one. Pauses do not nest.
    void pause() { _isPaused = true; }
    void resume();

    double x() const { return _parent ? _x + _parent->x() : _x; }
    double y() const { return _parent ? _y + _parent->y() : _y; }
    double w() const { return _parent ? _w + _parent->w() : _w; }
    double h() const { return _parent ? _h + _parent->h() : _h; }
    double sx() const { return _parent ? _sx * _parent->sx() : _sx; }
    double sy() const { return _parent ? _sy * _parent->sy() : _sy; }
    double rotation() const { return _parent ? _rotation + _parent->rotation() : _rotation; }
    double alpha() const { return _parent ? _alpha * _parent->alpha() : _alpha; }
    int color() const;

    void setX(double x) { change(_x, x, HORIZONTAL); }
    void setY(double y) { change(_y, y, VERTICAL); }
    void setW(double w) { change(_w, w, HORIZONTAL); }
    void setH(double h) { change(_h, h, VERTICAL); }
    void setSx(double sx) { change(_sx, sx, HORIZONTAL); }
    void setSy(double sy) { change(_sy, sy, VERTICAL); }
    void setRotation(double rotation) { change(_rotation, rotation, ROTATION); }
    void setAlpha(double alpha) { change(_alpha, alpha, ALPHA); }
    void setColor(int color) { change(_color, color, COLOR); }

protected:
    /// `mask` is a combination of `Update` bits.
    virtual void update(int mask);

private:
    template <class T>
    void change(T& own, T value, Update what) {
        if (own != value) {
            own = value;
            update(what);
        }
    }

    UIControlTransform* _parent = nullptr;
    UIControlTransform* _child = nullptr;
    double _x = 0;
    double _y = 0;
    double _w = 0;
    double _h = 0;
    double _sx = 1;
    double _sy = 1;
    double _rotation = 0;
    double _alpha = 1;
    int _color = 0xFFFFFF;
    bool _isPaused = false;
    int _toUpdate = 0;
};

/// The last link: scales the rectangle about its centre, hands what changed to the control's native setters, and only
/// then lets the control announce it.
class UIControlFinalRect final : public UIControlTransform {
public:
    /// The rectangle along one axis, rounded to thousandths.
    struct Span {
        double position = 0;
        double size = 0;
    };

    explicit UIControlFinalRect(ITransformTarget& target) : _target(target) {}

    const Span& horizontal() const { return _horizontal.current; }
    const Span& vertical() const { return _vertical.current; }

private:
    using Setter = void (ITransformTarget::*)(double);

    struct Axis {
        Span current;
        /// What the native setters were last given.
        Span native;
    };

    struct AxisSetters {
        Setter nativePosition;
        Setter nativeSize;
        Setter finalPosition;
        Setter finalSize;
    };

    void update(int mask) override;
    void updateAxis(Axis& axis, Span unscaled, double scale, const AxisSetters& setters);

    ITransformTarget& _target;
    Axis _horizontal;
    Axis _vertical;
};

} // namespace duzeva::ui
