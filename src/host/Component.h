#pragma once

#include "runtime/Object.h"

namespace duzeva::host {

/// Something that the frame loop drives. Add it with `loop().add`.
class Component : public virtual Object {
public:
    /// Once, in the first frame after it was added, before its other hooks.
    virtual void start() {}

    /// Every frame, once the input snapshot is ready.
    virtual void update() {}

    /// Every frame, after every component's `update`. This is where to draw.
    virtual void postRender() {}

    /// The window was minimised or restored. No frames run in between.
    virtual void onPause(bool paused) {}

    /// The window was closed or `FrameLoop::quit` was called. No frame follows.
    virtual void onQuit() {}

    virtual void onLowMemory() {}
};

} // namespace duzeva::host
