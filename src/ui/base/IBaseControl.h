#pragma once

#include "runtime/List.h"
#include "ui/util/UISignal.h"
#include "zentile2d/geom/GPoint.h"

namespace duzeva::ui {

class IBaseControl;
class ICanHaveChildren;
class ITweenData;
class UIAnimationData;
class UILayoutData;

/// Carries the control whose geometry changed.
using ControlSignal = UISignal1<IBaseControl*>;
using FilterList = List<Value>;

/// What every control offers, and what the framework holds controls by. Lengths are in UI units, colours are 0xRRGGBB
/// and rotations are in degrees.
class IBaseControl : public virtual Object {
public:
    /// The component id from the view description; empty when there is none.
    virtual const std::string& id() const = 0;
    virtual void setId(const std::string& id) = 0;
    /// Unique to the control, and rising in the order of creation.
    virtual int hashCode() const = 0;

    /// The getters give the final rectangle, after scaling and animation. A setter fixes its value against layout and
    /// measuring; NaN lets go of it again.
    virtual double x() const = 0;
    virtual void setX(double x) = 0;
    virtual double y() const = 0;
    virtual void setY(double y) = 0;
    virtual double width() const = 0;
    virtual void setWidth(double width) = 0;
    virtual double height() const = 0;
    virtual void setHeight(double height) = 0;

    /// Scaling is about the control's centre.
    virtual double scaleX() const = 0;
    virtual void setScaleX(double scale) = 0;
    virtual double scaleY() const = 0;
    virtual void setScaleY(double scale) = 0;

    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool includeInLayout() const = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

    virtual double alpha() const = 0;
    virtual void setAlpha(double alpha) = 0;
    virtual int color() const = 0;
    virtual void setColor(int color) = 0;
    virtual double rotation() const = 0;
    virtual void setRotation(double rotation) = 0;
    virtual Ref<FilterList> filters() const = 0;
    virtual void setFilters(FilterList* filters) = 0;
    /// Whether everything before the control is drawn before it, whatever the batching.
    virtual bool batchBreak() const = 0;
    virtual void setBatchBreak(bool batchBreak) = 0;

    virtual Ref<UILayoutData> layoutData() const = 0;
    virtual void setLayoutData(UILayoutData* layoutData) = 0;
    /// Tells the control the size of the area that its layout data refers to.
    virtual void setLayerBounds(double width, double height) = 0;

    virtual Ref<ITweenData> tweenData() const = 0;
    virtual void setTweenData(ITweenData* tweenData) = 0;
    virtual Ref<UIAnimationData> animationData() = 0;

    /// The backend's object that draws the control.
    virtual Ref<Object> nativePart() const = 0;
    virtual Ref<ICanHaveChildren> parent() const = 0;
    /// For the container that adds or removes the control.
    virtual void setParent(ICanHaveChildren* parent) = 0;
    /// A point of the control in the coordinates of the whole UI.
    virtual zentile::GPoint localToGlobal(zentile::GPoint local) const = 0;

    virtual ControlSignal& onLeftBoundMoved() = 0;
    virtual ControlSignal& onTopBoundMoved() = 0;
    virtual ControlSignal& onRightBoundMoved() = 0;
    virtual ControlSignal& onBottomBoundMoved() = 0;
    virtual ControlSignal& onMoved() = 0;
    virtual ControlSignal& onResized() = 0;

    virtual Ref<IBaseControl> tooltip() const = 0;
    virtual void setTooltip(IBaseControl* tooltip) = 0;
    /// "left", "right" or "bottom"; any other text puts the tooltip above.
    virtual const std::string& tooltipPosition() const = 0;
    virtual void setTooltipPosition(const std::string& position) = 0;
    virtual int tooltipDelay() const = 0;
    virtual void setTooltipDelay(int delayMs) = 0;
    /// The gap between control and tooltip, in percent of the parent's area.
    virtual double tooltipOffset() const = 0;
    virtual void setTooltipOffset(double percent) = 0;
    /// The pointer does not hide a persistent tooltip; only `hideTooltip` does.
    virtual void showTooltip(bool persistent = false) = 0;
    virtual void hideTooltip() = 0;

    /// Ends the control and takes it out of its parent.
    virtual void dispose() = 0;
};

} // namespace duzeva::ui
