#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {

/// An image of the backend that can repeat its texture by itself, which spares `TiledImage` a grid of images.
class ITilingImage : public virtual Object {
public:
    /// Repeats the present skin over the image's area, from its top left corner.
    virtual void setTiled(bool tiled) = 0;
};

} // namespace duzeva::ui
