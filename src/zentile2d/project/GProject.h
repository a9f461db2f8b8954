#pragma once

#include "host/Component.h"
#include "zentile2d/callbacks/GCallback.h"

#include <string>

namespace duzeva::zentile {

class GAssetManager;
class GProjectConfig;
class Zentile2D;

/// The component through which the host starts the engine and drives it every frame. An application derives from it.
class GProject : public host::Component {
public:
    Ref<Zentile2D> getZentile() const { return z2d_zentile; }

    /// By default, a context on the whole screen.
    virtual Ref<GProjectConfig> getConfig();

    void start() override;
    void update() override { onUpdate.dispatch(); }
    void postRender() override { onFrame.dispatch(); }

    /// The host's update phase, in which input is read.
    GCallback0 onUpdate;
    /// The host's drawing phase, in which the engine updates and renders.
    GCallback0 onFrame;

protected:
    virtual void initZentile();

    /// The application's entry, called once the engine is ready.
    virtual void init() {}

    virtual void zentileInitialized_handler();
    virtual void zentileFailed_handler(const std::string& message);

    Ref<Zentile2D> z2d_zentile;
    Ref<GProjectConfig> z2d_config;
    /// The application's own, beside the engine's. Null until the engine is ready.
    Ref<GAssetManager> z2d_assetManager;
};

} // namespace duzeva::zentile
