/*
 * Starts the engine for an application and calls the application's `init` when it may begin.
 * `start` fetches the configuration and the engine instance, then either calls `init` at once or
 * initialises the engine and lets its callbacks continue.
 */
#include "zentile2d/project/GProject.h"

#include "host/Window.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/assets/GAssetManager.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/project/GProjectConfig.h"

namespace duzeva::zentile {

// The window's size is read at the time of the call, so the view rectangle doesn't follow later
// resizes.
Ref<GProjectConfig> GProject::getConfig() {
    const host::Window& screen = host::window();
    const GRectangle viewRect{0, 0, static_cast<double>(screen.width()), static_cast<double>(screen.height())};
    return make<GProjectConfig>(make<GContextConfig>(this, viewRect));
}

void GProject::start() {
    GDebug::info("Starting project.");
    z2d_config = getConfig();
    z2d_zentile = Zentile2D::getInstance();
    if (z2d_config->initZentile) {
        initZentile();
    } else {
        // On this path `z2d_assetManager` is still null when `init` runs.
        init();
    }
}

void GProject::initZentile() {
    GDebug::info("initZentile");
    // Both handlers are added before `init` is called, so that a result reported during that call
    // isn't missed.
    z2d_zentile->onFailed.addOnce(bound(this, &GProject::zentileFailed_handler));
    z2d_zentile->onInitialized.addOnce(bound(this, &GProject::zentileInitialized_handler));
    z2d_zentile->init(z2d_config->contextConfig);
}

void GProject::zentileInitialized_handler() {
    GDebug::info("zentileInitialized");
    // Made before `init`, so that the application can already use it there.
    z2d_assetManager = make<GAssetManager>();
    init();
}

void GProject::zentileFailed_handler(const std::string& message) {
    if (message.empty()) {
        GDebug::error("zentileFailed");
    }
    GDebug::error({"zentileFailed", message});
}

} // namespace duzeva::zentile
