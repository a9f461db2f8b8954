#pragma once

#include "runtime/Object.h"
#include "zentile2d/context/stats/GNativeStats.h"

namespace duzeva::zentile {

class IGContext;

/// The figures that a context keeps about its frames.
class IGStats : public virtual Object {
public:
    /// Called at the start of each frame, so what it shows is the frame before.
    virtual void render(IGContext* context) = 0;

    /// Called when a frame's drawing begins.
    virtual void clear() = 0;
};

/// Shows the frame rate and the draw calls in the screen's corner, when the application asks for it.
class GStats final : public IGStats {
public:
    void render(IGContext*) override { z2d_nativeStats.Update(visible); }
    void clear() override { setDrawCalls(0); }

    static void setDrawCalls(int count) { GNativeStats::drawCalls = count; }

    /// The nodes on the stage, counted by the scene graph.
    static inline int nodeCount = 0;
    static inline bool visible = false;

private:
    GNativeStats z2d_nativeStats;
};

} // namespace duzeva::zentile
