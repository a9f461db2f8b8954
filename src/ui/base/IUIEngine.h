#pragma once

#include "zentile2d/callbacks/GCallback.h"

namespace duzeva::zentile {
class GMouseInput;
}

namespace duzeva::ui {

/// What the UI framework needs of the 2D engine: frames, the pointer, and the stage.
class IUIEngine : public virtual Object {
public:
    virtual bool isInitialized() const = 0;
    /// Null while there is no stage.
    virtual Ref<Object> nativeStage() const = 0;

    /// Carries the frame's time in milliseconds.
    virtual zentile::GCallback1<double>& onUpdate() = 0;
    /// Comes after the scene graph has had the input.
    virtual zentile::GCallback1<zentile::GMouseInput*>& onMouseInput() = 0;
    virtual zentile::GCallback2<int, int>& onResize() = 0;
};

} // namespace duzeva::ui
