#pragma once

#include "ui/touch/TouchInput.h"
#include "zentile2d/geom/GPoint.h"

namespace duzeva::zentile {
class GMouseInput;
}

namespace duzeva::ui {

/// Turns a pinch and the mouse wheel into one zoom signal.
class ZoomGesture final : public virtual Object {
public:
    /// Hears the factor to multiply its scale by, and the world point to zoom about. A pinch gives (0, 0).
    using Listener = Callback<double, zentile::GPoint>;

    /// Names the `ITouchInteraction` that each new gesture makes for itself. Until then only the wheel zooms.
    static void init(const Class& touchInteractionClass) { _touchInteractionClass = &touchInteractionClass; }
    /// Undoes `init`, for programs that start the client more than once.
    static void reset() { _touchInteractionClass = nullptr; }

    ZoomGesture();

    void addZoom(const Listener& listener) { _onZoom.add(listener); }
    void removeZoom(const Listener& listener) { _onZoom.remove(listener); }

    void onTouch(const TouchList& touches);
    void onMouseInput(zentile::GMouseInput* input);

private:
    static inline const Class* _touchInteractionClass = nullptr;

    core::Signal2<double, zentile::GPoint> _onZoom;
    Ref<ITouchInteraction> _touchInteraction;
};

} // namespace duzeva::ui
