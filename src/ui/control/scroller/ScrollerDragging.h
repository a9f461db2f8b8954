#pragma once

#include "ui/base/ControlInterfaces.h"
#include "ui/util/UITween.h"

namespace duzeva::ui {

class Scroller;
class UIFramework;

/// Moves a scroller with the pointer: it follows a drag, stretches past the edges, and on release bounces back or
/// flings on. Its tween also serves `scrollTo`.
class ScrollerDragging final : public virtual Object {
public:
    explicit ScrollerDragging(Scroller* scroller);

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    /// The size of the zone that keeps the pointer from the content during a drag.
    void setWidth(double width);
    void setHeight(double height);

    /// Stops any running motion, and glides to the position, snapped and within the range. The default easing is a
    /// quartic ease-out.
    void scrollTo(int position, int durationMs, UITween::Easing easing = nullptr);

    /// Leaves the content where it is.
    void dispose();

    /// How far the pointer travels before a press becomes a drag.
    double dragTolerance;
    bool elastic = true;
    int bounceDuration = 200;
    bool snapToPage = false;
    /// From 1 up, motions end on multiples of this, unless they snap to pages.
    int snapPosition = 0;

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
    bool snaps() const { return snapToPage || snapPosition >= 1; }
    int snapped(int position) const;
    bool processElasticEdges();
    void stopInertia();
    bool dropInertia();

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
