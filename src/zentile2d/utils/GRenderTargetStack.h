#pragma once

#include "runtime/Ref.h"
#include "zentile2d/geom/GMatrix3D.h"

#include <optional>
#include <vector>

namespace duzeva::zentile {

class GTexture;
class IGContext;

/// Saves and restores the context's render target around drawing off screen.
class GRenderTargetStack {
public:
    /// A null target is the screen.
    static void pushRenderTarget(GTexture* target, const std::optional<GMatrix3D>& transform);

    /// Draws into the target pushed last again, without clearing it; into the screen when none is left.
    /// Does nothing before the first push.
    static void popRenderTarget(IGContext* context);

private:
    struct Entry {
        Ref<GTexture> target;
        std::optional<GMatrix3D> transform;
    };

    static std::optional<std::vector<Entry>> z2d_stack;
};

} // namespace duzeva::zentile
