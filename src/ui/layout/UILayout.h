#pragma once

#include "runtime/WalkCopies.h"
#include "ui/base/ControlInterfaces.h"

namespace duzeva::ui {

class UIControl;
class UIFramework;
class UIControl;

/// Arranges the children of one group, its target, and sizes the group from them. The children live in an inner group
/// that sits inside the paddings. A change marks the layout dirty, and the next frame measures it; after three quiet
/// frames the layout stops listening.
///
/// This base moves nothing: it sizes the target to the extent of the children as they stand.
class UILayout : public virtual Object {
public:
    /// How many passes may change the size before measuring gives up with a `UIError`.
    static constexpr int MAX_CYCLES = 200;

    explicit UILayout(UIFramework* framework);
    ~UILayout() override;

    static void describe(ClassBuilder<UILayout>& c);

    Ref<UIControl> target() const;
    void setTarget(UIControl* target);
    const Ref<Group>& group() const { return _group; }
    void setGroup(Group* group) { _group = group; }

    Ref<IBaseControl> addChildAt(IBaseControl* child, int index);
    Ref<IBaseControl> removeChildAt(int index);

    void markDirty();
    /// Brings the layout up to date at once.
    void measure();

    double gap() const { return _gap; }
    void setGap(double gap) { changeAndMarkDirty(_gap, gap); }

    /// A change of padding does not mark the layout dirty.
    double paddingLeft() const { return _paddingLeft; }
    double paddingTop() const { return _paddingTop; }
    double paddingRight() const { return _paddingRight; }
    double paddingBottom() const { return _paddingBottom; }
    void setPaddingLeft(double padding);
    void setPaddingTop(double padding);
    void setPaddingRight(double padding);
    void setPaddingBottom(double padding);

    /// How free space is shared out: 0 aligns left or top, 0.5 centres, 1 aligns right or bottom.
    double horizontalWeight() const { return _horizontalWeight; }
    double verticalWeight() const { return _verticalWeight; }
    void setHorizontalWeight(double weight) { changeWeight(_horizontalWeight, weight); }
    void setVerticalWeight(double weight) { changeWeight(_verticalWeight, weight); }

    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    void setScaleX(double scale) { changeAndMarkDirty(_scaleX, scale); }
    void setScaleY(double scale) { changeAndMarkDirty(_scaleY, scale); }
    double scale() const { return _scaleX; }
    double scaledGap() const { return _gap * scale(); }

    /// The getters give the size that shows, which is not the one written when the target has a stronger bound.
    double targetWidth() const;
    double targetHeight() const;
    void setTargetWidth(double width);
    void setTargetHeight(double height);

    /// Whether the target hangs below the framework's root, with nothing hidden on the way.
    bool isTargetVisible() const;

    /// Disposes the children too, but not the inner group.
    void dispose();

    /// Whether the base layout measures that dimension. A group overwrites both when it takes the layout.
    bool doWidthLayout() const { return _doWidthLayout; }
    bool doHeightLayout() const { return _doHeightLayout; }
    void setDoWidthLayout(bool value) { changeAndMarkDirty(_doWidthLayout, value); }
    void setDoHeightLayout(bool value) { changeAndMarkDirty(_doHeightLayout, value); }
    /// Whether the size goes to the target as its measured bound.
    bool measureTarget() const { return _measureTarget; }
    void setMeasureTarget(bool value) { changeAndMarkDirty(_measureTarget, value); }
    /// Whether it goes there as its layout bound instead.
    bool layoutTarget() const { return _layoutTarget; }
    void setLayoutTarget(bool value) { changeAndMarkDirty(_layoutTarget, value); }

protected:
    /// The accessors of one direction, so that rows and columns share their code.
    struct Axis {
        double (IBaseControl::*position)() const;
        double (IBaseControl::*size)() const;
        void (UIControl::*setLayoutPosition)(double);
        double (UILayout::*targetSize)() const;
        void (UILayout::*setTargetSize)(double);
        double (UILayout::*paddingBefore)() const;
        double (UILayout::*paddingAfter)() const;
        double (UILayout::*weight)() const;
    };
    static const Axis HORIZONTAL;
    static const Axis VERTICAL;

    /// Places the children and sizes the target.
    virtual void arrange();

    using Children = WalkCopies<Ref<UIControl>>::Copy;
    /// The children that take part in the layout, in their order. Layouts share the storage of these lists, as a
    /// layout measures itself in every frame that it watches.
    Children includedChildren() const;
    /// `contentSize` plus both paddings.
    double padded(const Axis& axis, double contentSize) const;
    /// Sizes the target to its padded content, `contentSize()`, until that changes it no more, as the content may
    /// follow the target.
    template <class ContentSize>
    void settleTarget(const Axis& axis, const ContentSize& contentSize, const char* cycleMessage) {
        for (int pass = 0; pass < MAX_CYCLES; ++pass) {
            if (!resizeTarget(axis, contentSize())) {
                return;
            }
        }
        resizeTarget(axis, contentSize());
        failCycle(cycleMessage);
    }

    template <class T>
    void changeAndMarkDirty(T& field, const T& value) {
        if (field != value) {
            field = value;
            markDirty();
        }
    }

private:
    /// Sizes the target to the padded content; true when that changed it.
    bool resizeTarget(const Axis& axis, double contentSize);
    [[noreturn]] static void failCycle(const char* cycleMessage);

    void onEnterFrame();
    void onTargetResize();
    bool areLayoutChildrenChanged();
    void changeWeight(double& field, double weight);
    double childrenExtent(const Axis& axis) const;

    Ref<UIFramework> _framework;
    Ref<Group> _group;
    Weak<UIControl> _target;
    double _gap = 0;
    double _paddingLeft = 0;
    double _paddingTop = 0;
    double _paddingRight = 0;
    double _paddingBottom = 0;
    double _horizontalWeight = 0.5;
    double _verticalWeight = 0.5;
    double _scaleX = 1;
    double _scaleY = 1;
    bool _doWidthLayout = true;
    bool _doHeightLayout = true;
    bool _measureTarget = true;
    bool _layoutTarget = false;
    bool _dirty = false;
    bool _isDisposed = false;
    /// The frames that the frame listener still has to run; 0 while it is not registered.
    int _redoLayoutCount = 0;
    /// The hash codes of the included children at the last check.
    std::vector<int> _layoutChildren;
};

} // namespace duzeva::ui
