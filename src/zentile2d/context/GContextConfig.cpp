#include "zentile2d/context/GContextConfig.h"

#include "zentile2d/context/GHostContext.h"
#include "zentile2d/project/GProject.h"

namespace duzeva::zentile {

GContextConfig::GContextConfig(GProject* nativeStage, const GRectangle& viewRect)
    : contextClass(&classOf<GHostContext>()), nativeStage(nativeStage), viewRect(viewRect) {}

Ref<IGContext> GContextConfig::createContext() {
    const Value arguments[] = {this};
    return cast<IGContext>(contextClass->create(arguments));
}

} // namespace duzeva::zentile
