#pragma once

#include "ui/base/ControlInterfaces.h"
#include "ui/control/scroller/IScrollerDragControl.h"
#include "ui/util/UITween.h"

namespace duzeva::ui {

class Scroller;
class UIFramework;

/// Moves a scroller with the pointer: it follows a drag, stretches past the edges, and on release bounces back or
/// flings on. Its tween also serves `scrollTo`.
class ScrollerDragging final : public IScrollerDragControl {
public:
    explicit ScrollerDragging(Scroller* scroller);

    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;
    /// The size of the zone that keeps the pointer from the content during a drag.
    void setWidth(double width) override;
    void setHeight(double height) override;

    /// Stops any running motion, and glides to the position, snapped and within the range. The default easing is a
    /// quartic ease-out.
    void scrollTo(int position, int durationMs, UITween::Easing easing = nullptr);

    /// Leaves the content where it is.
    void dispose() override;

    /// How far the pointer travels before a press becomes a drag.
    double dragTolerance() const override { return _dragTolerance; }
    void setDragTolerance(double tolerance) override { _dragTolerance = tolerance; }
    bool elastic() const override { return _elastic; }
    void setElastic(bool elastic) override { _elastic = elastic; }
    int bounceDuration() const { return _bounceDuration; }
    void setBounceDuration(int durationMs) { _bounceDuration = durationMs; }
    bool snapToPage() const override { return _snapToPage; }
    void setSnapToPage(bool snap) override { _snapToPage = snap; }
    /// From 1 up, motions end on multiples of this, unless they snap to pages.
    int snapPosition() const override { return _snapPosition; }
    void setSnapPosition(int step) override { _snapPosition = step; }

private:
    struct Sample {
        /// Along the scroller's axis.
        double position;
        int timeMs;
    };

    void startDrag();
    void onMove(double x, double y, bool buttonDown);
    void onMouseUp(double x, double y, bool buttonDown);
    void dragBy(int distance);
    void saveSpeed();
    bool stopFollowing();
    void stopDrag();

    void fling();
    double getInertiaStartSpeed() const;
    double getInertiaDistance(double startSpeed) const;
    double getInertiaDuration(double startSpeed) const;
    bool snaps() const { return _snapToPage || _snapPosition >= 1; }
    int snapped(int position) const;
    bool processElasticEdges();
    void stopInertia();
    bool dropInertia();

    double _dragTolerance;
    bool _elastic = true;
    int _bounceDuration = 200;
    bool _snapToPage = false;
    int _snapPosition = 0;
    Weak<Scroller> _scroller;
    Ref<UIFramework> _framework;
    Ref<Group> _dragZone;
    Ref<UITween> _inertia;
    bool _enabled = false;
    bool _dragging = false;
    /// Where the pointer last moved the content from; nothing before the first move of a press.
    std::optional<double> _lastDragPosition;
    std::vector<Sample> _samples;
};

} // namespace duzeva::ui
