#pragma once

#include "zentile2d/context/GContextConfig.h"

namespace duzeva::zentile {

/// How a `GProject` starts.
class GProjectConfig final : public virtual Object {
public:
    /// Null is an error.
    explicit GProjectConfig(GContextConfig* contextConfig);

    /// When false, the application starts with the engine uninitialised.
    bool initZentile = true;
    Ref<GContextConfig> contextConfig;
};

} // namespace duzeva::zentile
