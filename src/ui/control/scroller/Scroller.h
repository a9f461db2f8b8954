#pragma once

#include "ui/control/GroupUIControl.h"
#include "ui/control/scroller/IScrollerDragControl.h"

namespace duzeva::ui {

class DragValues;

/// Marks a control that scrolls its content.
class ICanScroll : public virtual IBaseControl {};

/// Clips its children and moves them along one axis, by UI units or by pages. The scroll position is a whole number
/// within the range. The content is drawn at the wild position, which may lie between two of those, or beyond an edge.
class Scroller : public GroupUIControl, public virtual ICanHaveChildren, public virtual ICanScroll {
public:
    static constexpr const char* PAGE = "page";
    static constexpr const char* FLUENT = "fluent";
    /// As the maximum or the wheel steps: let the scroller work it out.
    static constexpr int AUTOMATIC = -1;

    explicit Scroller(UIFactory* factory);

    static void describe(ClassBuilder<Scroller>& c);

    // Position

    int scrollPosition() const { return _scrollPosition; }
    void setScrollPosition(int position);
    double wildScrollPosition() const { return _wildScrollPosition; }
    void setWildScrollPosition(double position);
    int maxScrollPosition() const {
        return _maxScrollPosition >= 0 ? _maxScrollPosition : _calculatedMaxScrollPosition;
    }
    /// Leaves the position as it is, even beyond the new maximum.
    virtual void setMaxScrollPosition(int maximum);

    /// Set these two before the size and the content: changing them recomputes nothing.
    const std::string& orientation() const { return _orientation; }
    virtual void setOrientation(const std::string& orientation);
    const std::string& scrollMode() const { return _scrollMode; }
    /// Throws `UIError` for anything but "fluent" and "page".
    virtual void setScrollMode(const std::string& mode);
    bool isHorizontal() const { return _orientation == HORIZONTAL; }
    bool isVertical() const { return _orientation == VERTICAL; }
    bool isFluent() const { return _scrollMode == FLUENT; }

    // Pages

    virtual int pageWidth() const { return _pageWidth; }
    virtual void setPageWidth(int width) { _pageWidth = std::max(width, -1); }
    virtual int pageHeight() const { return _pageHeight; }
    virtual void setPageHeight(int height) { _pageHeight = std::max(height, -1); }
    /// Along the axis.
    double pageSize() const;
    double viewportSize() const;
    virtual int page() const;
    void setPage(int page);
    /// What `page` reads at the maximum: one more than the whole pages before that.
    virtual int lastPage() const;

    // The wheel

    bool mouseWheelEnabled() const { return _mouseWheelEnabled; }
    void setMouseWheelEnabled(bool enabled);
    /// How far the wheel has to turn for one step or page.
    virtual int mouseWheelSteps() const;
    void setMouseWheelSteps(int steps);
    int scrollStep() const { return _scrollStep; }
    void setScrollStep(int step) { _scrollStep = step; }

    // Dragging

    const Ref<ScrollerDragging>& dragControl() const { return _dragControl; }
    const Ref<DragValues>& dragValues() const { return _dragValues; }
    void setDragValues(DragValues* values);
    bool dragEnabled() const { return _drag->enabled(); }
    void setDragEnabled(bool enabled) { _drag->setEnabled(enabled); }
    bool elastic() const { return _drag->elastic(); }
    void setElastic(bool elastic) { _drag->setElastic(elastic); }
    int dragTolerance() const;
    void setDragTolerance(int tolerance) { _drag->setDragTolerance(tolerance); }
    bool snapToPage() const { return _drag->snapToPage(); }
    void setSnapToPage(bool snap) { _drag->setSnapToPage(snap); }
    int snapPosition() const { return _drag->snapPosition(); }
    void setSnapPosition(int step) { _drag->setSnapPosition(step); }

    // Signals

    /// Comes before `onScrollPositionChanged`. The wild position alone dispatches neither.
    UISignal0& onPageChanged() { return _onPageChanged; }
    UISignal0& onScrollPositionChanged() { return _onScrollPositionChanged; }
    UISignal0& onMaxScrollPositionChanged() { return _onMaxScrollPositionChanged; }
    UISignal0& onOrientationChanged() { return _onOrientationChanged; }
    /// On a press, and at the end of a drag or a motion.
    UISignal0& onScrollStarted() { return _onScrollStarted; }
    UISignal0& onScrollEnded() { return _onScrollEnded; }

    // Content

    int numChildren() const override;
    Ref<IBaseControl> getChildAt(int index) const override;
    int getChildIndex(const IBaseControl* child) const override;
    Ref<IBaseControl> addChild(IBaseControl* child) override;
    Ref<IBaseControl> addChildAt(IBaseControl* child, int index) override;
    Ref<IBaseControl> removeChild(IBaseControl* child) override;
    Ref<IBaseControl> removeChildAt(int index) override;
    void removeChildren() override;
    Ref<UILayout> layout() const override;
    void setLayout(UILayout* layout) override;
    const Ref<UIGroup>& viewport() const { return _viewport; }

    Ref<UITexture> skin() const override;
    void setSkin(UITexture* skin) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void dispose() override;

protected:
    /// The one place where the position changes.
    virtual void updateScroll(int scroll, double wildScroll);
    virtual void calculateMaxScrollPosition();
    virtual void watchChild(IBaseControl* child);
    virtual void unwatchChild(IBaseControl* child);

    void recalculateMeasuredSize();
    void moveViewport(double offset);
    void announceScroll(bool pageChanged, bool positionChanged);
    void announceCalculatedMaximum();
    /// A distance in pages; 0 while the page has no size.
    double inPages(double distance) const;

    const Ref<UIGroup> _viewport;
    std::string _scrollMode = FLUENT;
    int _scrollPosition = 0;
    double _wildScrollPosition = 0;
    int _calculatedMaxScrollPosition = 0;
    int _pageWidth = 1;
    int _pageHeight = 1;
    int _mouseWheelSteps = AUTOMATIC;

private:
    void onMouseWheel(int delta);
    void updateInvisibleSkin();

    Ref<ScrollerDragging> _dragControl;
    /// The same handler, as the calls that the scroller itself makes of it.
    Ref<IScrollerDragControl> _drag;
    Ref<DragValues> _dragValues;
    std::string _orientation = HORIZONTAL;
    int _maxScrollPosition = AUTOMATIC;
    double _contentWidth = 0;
    double _contentHeight = 0;
    int _scrollStep = 20;
    int _currentWheelOffset = 0;
    bool _mouseWheelEnabled = false;
    bool _invisibleSkin = false;
    UISignal0 _onPageChanged;
    UISignal0 _onScrollPositionChanged;
    UISignal0 _onMaxScrollPositionChanged;
    UISignal0 _onOrientationChanged;
    UISignal0 _onScrollStarted;
    UISignal0 _onScrollEnded;
};

} // namespace duzeva::ui
