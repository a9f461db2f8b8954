/*
 * Starts out with the default context class and creates the context through whatever class
 * `contextClass` names by then, so a replacement must be set before `createContext` is called.
 */
#include "zentile2d/context/GContextConfig.h"

#include "zentile2d/context/GDefaultContextClass.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/project/GProject.h"

namespace duzeva::zentile {

GContextConfig::GContextConfig(GProject* nativeStage, const GRectangle& viewRect)
    : contextClass(&defaultContextClass()), nativeStage(nativeStage), viewRect(viewRect) {}

Ref<IGContext> GContextConfig::createContext() {
    const Value arguments[] = {this};
    return cast<IGContext>(contextClass->create(arguments));
}

} // namespace duzeva::zentile
