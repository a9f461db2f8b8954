#pragma once

#include "runtime/Number.h"
#include "ui/base/IBaseControl.h"

namespace duzeva::ui {

/// Where a control sits in its parent's area: the distances of its edges from the area's edges, and of its centre from
/// the area's centre. NaN marks an offset as not set. An edge beats the centre, and two opposite edges give the size.
class UILayoutData : public virtual Object {
public:
    static void describe(ClassBuilder<UILayoutData>& c);

    double left() const { return _left; }
    double top() const { return _top; }
    double right() const { return _right; }
    double bottom() const { return _bottom; }
    double horizontal() const { return _horizontal; }
    double vertical() const { return _vertical; }
    void setLeft(double offset) { change(_left, offset); }
    void setTop(double offset) { change(_top, offset); }
    void setRight(double offset) { change(_right, offset); }
    void setBottom(double offset) { change(_bottom, offset); }
    void setHorizontal(double offset) { change(_horizontal, offset); }
    void setVertical(double offset) { change(_vertical, offset); }

    /// Whether the offsets are percentages of the parent's area.
    bool percent() const { return _percent; }
    void setPercent(bool percent) { change(_percent, percent); }

    /// An anchor is a sibling whose facing edge, or centre, takes the place of the area's. Its offset defaults to 0.
    Ref<IBaseControl> leftAnchor() const { return _leftAnchor.lock(); }
    Ref<IBaseControl> topAnchor() const { return _topAnchor.lock(); }
    Ref<IBaseControl> rightAnchor() const { return _rightAnchor.lock(); }
    Ref<IBaseControl> bottomAnchor() const { return _bottomAnchor.lock(); }
    Ref<IBaseControl> horizontalAnchor() const { return _horizontalAnchor.lock(); }
    Ref<IBaseControl> verticalAnchor() const { return _verticalAnchor.lock(); }
    void setLeftAnchor(IBaseControl* anchor) { change(_leftAnchor, anchor); }
    void setTopAnchor(IBaseControl* anchor) { change(_topAnchor, anchor); }
    void setRightAnchor(IBaseControl* anchor) { change(_rightAnchor, anchor); }
    void setBottomAnchor(IBaseControl* anchor) { change(_bottomAnchor, anchor); }
    void setHorizontalAnchor(IBaseControl* anchor) { change(_horizontalAnchor, anchor); }
    void setVerticalAnchor(IBaseControl* anchor) { change(_verticalAnchor, anchor); }
    bool hasAnchor() const;

    /// Dispatched after any property has changed.
    UISignal0& onUpdated() { return _onUpdated; }

    /// Plain layout data with the same offsets and anchors, and no listeners.
    Ref<UILayoutData> clone() const;
    /// Removes every listener; the data stays usable.
    void dispose() { _onUpdated.removeAll(); }

private:
    template <class Field, class T>
    void change(Field& field, T value) {
        if (field != value) {
            field = value;
            _onUpdated.dispatch();
        }
    }

    double _left = NOT_A_NUMBER;
    double _top = NOT_A_NUMBER;
    double _right = NOT_A_NUMBER;
    double _bottom = NOT_A_NUMBER;
    double _horizontal = NOT_A_NUMBER;
    double _vertical = NOT_A_NUMBER;
    bool _percent = false;
    Weak<IBaseControl> _leftAnchor;
    Weak<IBaseControl> _topAnchor;
    Weak<IBaseControl> _rightAnchor;
    Weak<IBaseControl> _bottomAnchor;
    Weak<IBaseControl> _horizontalAnchor;
    Weak<IBaseControl> _verticalAnchor;
    UISignal0 _onUpdated;
};

/// Makes a control fill its parent's whole area.
class FillLayoutData final : public UILayoutData {
public:
    FillLayoutData();
};

} // namespace duzeva::ui
