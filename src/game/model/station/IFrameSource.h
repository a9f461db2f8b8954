#pragma once

#include "zentile2d/callbacks/GCallback.h"

namespace duzeva::game {

/// Where the rails get their frames from, so that they also run without the engine.
class IFrameSource : public virtual Object {
public:
    /// Dispatched once a frame, with the frame's time.
    virtual zentile::GCallback1<double>& onUpdate() = 0;
};

} // namespace duzeva::game
