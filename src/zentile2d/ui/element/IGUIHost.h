#pragma once

#include "runtime/Object.h"
#include "zentile2d/geom/GRectangle.h"

#include <optional>

namespace duzeva::zentile {

/// What a tree of UI elements needs of the component that draws it. `GUI` is one; only the root element knows it.
class IGUIHost : public virtual Object {
public:
    /// The rectangle, in world coordinates, outside which the skins of elements are not drawn; none when every skin
    /// is drawn.
    virtual std::optional<GRectangle> cullingBounds() const = 0;
};

} // namespace duzeva::zentile
