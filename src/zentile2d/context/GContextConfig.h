#pragma once

#include "runtime/Object.h"
#include "zentile2d/geom/GRectangle.h"
#include "zentile2d/input/IGHostInput.h"

namespace duzeva::zentile {

class GProject;
class IGContext;

/// The settings that the engine makes its rendering context from.
class GContextConfig final : public virtual Object {
public:
    GContextConfig(GProject* nativeStage, const GRectangle& viewRect);

    /// A new instance of `contextClass`, with this as its one argument.
    Ref<IGContext> createContext();

    /// `GHostContext` unless it is changed.
    const Class* contextClass;
    Weak<GProject> nativeStage;
    /// For a context that lets its statistics be replaced, which `GHostContext` does not.
    const Class* statsClass = nullptr;
    /// The stage in screen pixels. The context keeps it up to date.
    GRectangle viewRect;
    /// The most quads in one draw call.
    int maxBatchSize = 10000;
    /// For a host that wants meshes to be rotated; ours streams its vertices itself.
    int meshCount = 200;
    std::optional<GHostInputType> hostInputType = GHostInputType::OLD;
};

} // namespace duzeva::zentile
