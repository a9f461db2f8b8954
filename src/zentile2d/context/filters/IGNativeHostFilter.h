#pragma once

#include "host/GraphicsDevice.h"
#include "runtime/Object.h"

namespace duzeva::zentile {

/// A filter as the batcher sees it.
class IGNativeHostFilter : public virtual Object {
public:
    /// The material to draw with, whose texture and blend factors the batcher sets. Null for the plain one.
    virtual host::Material* getMaterial() = 0;

    /// Puts the filter's parameters into its material. Called when a batch with this filter opens.
    virtual void bind() = 0;
};

} // namespace duzeva::zentile
