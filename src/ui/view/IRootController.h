#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {

class IBaseControl;

/// A controller whose view can be shown by itself, on top of a UI.
class IRootController : public virtual Object {
public:
    virtual Ref<IBaseControl> view() const = 0;

    /// Called once, when the view has been generated.
    virtual void created() = 0;

    /// Called each time that the view is shown, and each time that it is taken away.
    virtual void init() = 0;
    virtual void deinit() = 0;

    /// Tells whether something above keeps the player from reaching the view.
    virtual void isblocked(bool blocked) = 0;

    /// In UI units.
    virtual void updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) = 0;
};

} // namespace duzeva::ui
