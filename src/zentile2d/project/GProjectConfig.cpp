/*
 * Holds the context configuration that `GProject` passes to the engine, and reports an error if it
 * is null.
 */
#include "zentile2d/project/GProjectConfig.h"

#include "zentile2d/debug/GDebug.h"

namespace duzeva::zentile {

GProjectConfig::GProjectConfig(GContextConfig* contextConfig) : contextConfig(contextConfig) {
    if (!contextConfig) {
        GDebug::error("Need valid context config for cs target.");
    }
}

} // namespace duzeva::zentile
