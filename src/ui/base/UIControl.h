#pragma once

#include "ui/base/ControlInterfaces.h"
#include "ui/base/ControlParts.h"
#include "ui/base/UIControlTransform.h"

#include <array>

namespace duzeva::ui {

class UIFloat;
class UIFramework;
class UIHitZone;

/// The base of every control. It never draws: it decides where the control is, and tells the `setNative...` hooks.
///
/// Each of x, y, width and height has three competing bounds. The one that was fixed beats the one that a layout
/// gave, which beats the one that the control measured. The winners pass through a chain of transforms (scale,
/// animation) into the final rectangle.
class UIControl : public virtual IBaseControl, public virtual IHaveInternalState, public virtual ITransformTarget {
public:
    enum Priority { PRIORITY_MEASURED, PRIORITY_LAYOUT, PRIORITY_FIXED };
    enum Category { X, Y, WIDTH, HEIGHT };

    static constexpr const char* TOOLTIP_POSITION_AUTO = "auto";
    static constexpr const char* TOOLTIP_POSITION_LEFT = "left";
    static constexpr const char* TOOLTIP_POSITION_TOP = "top";
    static constexpr const char* TOOLTIP_POSITION_RIGHT = "right";
    static constexpr const char* TOOLTIP_POSITION_BOTTOM = "bottom";

    static constexpr const char* ENABLED = "enabled";
    static constexpr const char* DISABLED = "disabled";
    static constexpr const char* SELECTED = "selected";
    static constexpr const char* UNSELECTED = "unselected";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";

    explicit UIControl(UIFramework* framework);
    ~UIControl() override;

    static void describe(ClassBuilder<UIControl>& c);

    /// Whether a control enters that state by itself, as opposed to the view states that screens choose.
    static bool isInternalState(std::string_view name);

    const Ref<UIFramework>& framework() const { return _framework; }
    const std::string& id() const override { return _id; }
    void setId(const std::string& id) override { _id = id; }
    int hashCode() const override { return _hashCode; }
    Ref<Object> nativePart() const override { return _nativePart; }
    Ref<ICanHaveChildren> parent() const override { return _parent.lock(); }
    void setParent(ICanHaveChildren* parent) override { _parent = parent; }

    /// Ends with `unbindAll`, so an override calls it last.
    void dispose() override;
    bool isDisposed() const { return _disposed; }

    // Bounds

    double x() const override { return _finalRect.horizontal().position; }
    double y() const override { return _finalRect.vertical().position; }
    double width() const override { return _finalRect.horizontal().size; }
    double height() const override { return _finalRect.vertical().size; }
    void setX(double x) override { setFixedBound(x, X); }
    void setY(double y) override { setFixedBound(y, Y); }
    void setWidth(double width) override { setFixedBound(width, WIDTH); }
    void setHeight(double height) override { setFixedBound(height, HEIGHT); }

    virtual void setLayoutX(double x) { setBound(x, X, PRIORITY_LAYOUT); }
    virtual void setLayoutY(double y) { setBound(y, Y, PRIORITY_LAYOUT); }
    virtual void setLayoutWidth(double width) { setBound(width, WIDTH, PRIORITY_LAYOUT); }
    virtual void setLayoutHeight(double height) { setBound(height, HEIGHT, PRIORITY_LAYOUT); }
    virtual void setMeasuredWidth(double width) { setBound(width, WIDTH, PRIORITY_MEASURED); }
    virtual void setMeasuredHeight(double height) { setBound(height, HEIGHT, PRIORITY_MEASURED); }

    /// Offers a bound. A value equal to the one stored at that priority, which starts as 0, changes nothing at all.
    void setBound(double value, Category category, Priority priority);
    double getBound(Category category) const { return getBoundValue(_priorities[category], category); }
    double getBoundValue(Priority priority, Category category) const { return _bounds[priority][category]; }
    void setBoundValue(Priority priority, Category category, double value) { _bounds[priority][category] = value; }
    Priority getCurrentLayoutBoundsPriority(Category category) const { return _priorities[category]; }
    void setCurrentLayoutBoundsPriority(Category category, Priority priority) { _priorities[category] = priority; }
    /// Puts another priority in force. The control stays as it is until a changed bound is offered.
    void setBoundPriority(Category category, Priority priority);

    // Transforms

    double scaleX() const override { return _scaleX; }
    double scaleY() const override { return _scaleY; }
    void setScaleX(double scale) override;
    void setScaleY(double scale) override;
    /// The accumulated scale of the control's ancestors.
    const Ref<UIFloat>& upScaleX() const { return _upScaleX; }
    const Ref<UIFloat>& upScaleY() const { return _upScaleY; }
    virtual void setUpScaleX(UIFloat* scale);
    virtual void setUpScaleY(UIFloat* scale);

    int color() const override { return _layoutTransform.color(); }
    double rotation() const override { return _layoutTransform.rotation(); }
    double alpha() const override { return _layoutTransform.alpha(); }
    void setColor(int color) override { _layoutTransform.setColor(color); }
    void setRotation(double rotation) override { _layoutTransform.setRotation(rotation); }
    void setAlpha(double alpha) override { _layoutTransform.setAlpha(alpha); }

    /// The link that moves the control away from its laid-out place without disturbing the layout.
    UIControlTransform& animationTransform() override;

    // The final rectangle calls these with what has changed. A native part starts at (0, 0), without a size.

    void setNativeX(double x) override;
    void setNativeY(double y) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeRotation(double rotation) override;
    void setNativeColor(int color) override;
    void setNativeAlpha(double alpha) override {}

    // And these afterwards: they announce the change, and apply the layout data again.

    void setFinalX(double x) override;
    void setFinalY(double y) override;
    void setFinalWidth(double width) override;
    void setFinalHeight(double height) override;

    ControlSignal& onLeftBoundMoved() override { return _onLeftBoundMoved; }
    ControlSignal& onTopBoundMoved() override { return _onTopBoundMoved; }
    ControlSignal& onRightBoundMoved() override { return _onRightBoundMoved; }
    ControlSignal& onBottomBoundMoved() override { return _onBottomBoundMoved; }
    ControlSignal& onMoved() override { return _onMoved; }
    ControlSignal& onResized() override { return _onResized; }
    /// Dispatches all six geometry signals.
    void notifyLayoutObservers();

    zentile::GPoint localToGlobal(zentile::GPoint local) const override;
    /// The hash code and the rectangle, for debugging.
    std::string traceSize() const;

    // Placement by layout data

    Ref<UILayoutData> layoutData() const override { return _layoutData; }
    void setLayoutData(UILayoutData* layoutData) override;
    void setLayerBounds(double width, double height) override;
    void updateHorizontalBounds();
    void updateVerticalBounds();
    /// The layout data's offsets times the layer size, such as "L80;R160;", for debugging.
    std::string getLayout() const;

    // State and input

    bool visible() const override;
    void setVisible(bool visible) override;
    bool includeInLayout() const override { return visible(); }
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;
    Ref<FilterList> filters() const override { return _filters; }
    void setFilters(FilterList* filters) override;
    bool batchBreak() const override { return _batchBreak; }
    void setBatchBreak(bool batchBreak) override { _batchBreak = batchBreak; }

    const Ref<IControlStateMachine>& internalState() const { return _internalState; }
    void setInternalState(IControlStateMachine* machine) override;
    /// The control's hit zone, made on first use.
    const Ref<UIHitZone>& interaction();

    Ref<ITweenData> tweenData() const override { return _tweenData; }
    void setTweenData(ITweenData* tweenData) override;
    Ref<UIAnimationData> animationData() override;

    // Tooltip

    Ref<IBaseControl> tooltip() const override { return _tooltip; }
    void setTooltip(IBaseControl* tooltip) override;
    const std::string& tooltipPosition() const override { return _tooltipPosition; }
    void setTooltipPosition(const std::string& position) override { _tooltipPosition = position; }
    int tooltipDelay() const override { return _tooltipDelay; }
    void setTooltipDelay(int delayMs) override { _tooltipDelay = delayMs; }
    double tooltipOffset() const override { return _tooltipOffset; }
    void setTooltipOffset(double percent) override { _tooltipOffset = percent; }

    /// Without a tooltip, or while the framework has no tooltip layer, nothing is shown.
    void showTooltip(bool persistent = false) override;
    void hideTooltip() override;
    void toggleTooltip(bool persistent = false);
    bool tooltipShown() const;
    /// Gives a clone the same tooltip and tooltip settings, and the size that the view gave the tooltip.
    void copyTooltipTo(IBaseControl& clone) const;

protected:
    /// Hands on what a clone of any kind of control keeps: alpha, enabled, filters, layout data, scale, tooltip and
    /// visibility.
    void copyCommonTo(IBaseControl& clone) const;

    virtual void onScaleXUpdated();
    virtual void onScaleYUpdated();
    /// The control's own scale times that of its ancestors.
    double totalScaleX() const;
    double totalScaleY() const;
    /// Tells layouts and anchored controls that the control was shown or hidden.
    void notifyVisibilityChanged();
    virtual void updateEnabled();

    Ref<UIFramework> _framework;
    /// Set by the constructor of the concrete control.
    Ref<Object> _nativePart;
    /// Null until somebody asks for `interaction`.
    Ref<UIHitZone> _interaction;
    Ref<FilterList> _filters;
    double _layerWidth = 0;
    double _layerHeight = 0;

private:
    static constexpr int NO_TIMER = -1;

    void setFixedBound(double value, Category category);
    void setFinalLayout(Category category, double value);

    void onLayoutDataUpdated();
    void onAnchorResized(IBaseControl* anchor);
    void followAnchors();

    void updateInteraction();
    void onMouseOverControl();

    void showTooltipInternal(bool show, bool immediately);
    void onTooltipHandler();
    void onTouchTooltipShow();
    void bindOnTooltipHide();
    void onTouchTooltipHide();
    void fitTooltip();
    void placeTooltip();
    void refitChangedTooltip();
    void cancelTooltipTimer();
    void disposeTooltip();

    std::string _id;
    int _hashCode;
    Weak<ICanHaveChildren> _parent;
    bool _enabled = true;
    bool _batchBreak = false;
    bool _disposed = false;

    std::array<std::array<double, 4>, 3> _bounds{};
    std::array<Priority, 4> _priorities{};

    double _scaleX = 1;
    double _scaleY = 1;
    Ref<UIFloat> _upScaleX;
    Ref<UIFloat> _upScaleY;
    UIControlTransform _layoutTransform;
    std::unique_ptr<UIControlTransform> _animationTransform;
    UIControlFinalRect _finalRect{*this};

    ControlSignal _onLeftBoundMoved;
    ControlSignal _onTopBoundMoved;
    ControlSignal _onRightBoundMoved;
    ControlSignal _onBottomBoundMoved;
    ControlSignal _onMoved;
    ControlSignal _onResized;

    Ref<UILayoutData> _layoutData;
    std::vector<UIConnection> _anchorConnections;

    Ref<IControlStateMachine> _internalState;
    Ref<ITweenData> _tweenData;
    Ref<UIAnimationData> _animationData;

    Ref<IBaseControl> _tooltip;
    std::string _tooltipPosition = TOOLTIP_POSITION_AUTO;
    int _tooltipDelay = 0;
    double _tooltipOffset = 0;
    int _tooltipTimer = NO_TIMER;
    bool _persistentTooltip = false;
    /// The tooltip's size as the view gave it. A wrapping text narrows the box to its lines within that width, and
    /// makes it taller, never lower, when the lines need it.
    double _tooltipViewWidth = 0;
    double _tooltipViewHeight = 0;
    /// The size of the tooltip's text when it was last fitted, to see a change while it is shown.
    double _fittedTextWidth = 0;
    double _fittedTextHeight = 0;
};

} // namespace duzeva::ui
