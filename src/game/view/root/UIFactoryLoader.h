#pragma once

#include "core/signals/Signal.h"
#include "host/Bytes.h"
#include "ui/describe/UIDataProvider.h"
#include "ui/util/UIError.h"

#include <limits>

namespace duzeva::ui {
class UIFactory;
class ZentileFramework;
} // namespace duzeva::ui

namespace duzeva::zentile {
class GCameraController;
} // namespace duzeva::zentile

namespace duzeva::game {

/// Turns the bytes of a UI package into a factory whose views are drawn by the 2D engine.
class UIFactoryLoader final : public virtual Object {
public:
    /// As the index of a child, puts it above all that are there.
    static constexpr int ON_TOP = std::numeric_limits<int>::max();

    /// A camera on a node of its own, which sees only the nodes of that group.
    static Ref<zentile::GCameraController> createCamera(int group);

    /// Counts only before `createFactory`.
    void setLocalization(ui::UIDataProvider* localization) { _localization = localization; }

    /// Without a camera, the UI shares one with all others that have none. `rootDepth` is its index in the scene's
    /// root.
    void createFactory(host::Bytes bytes, zentile::GCameraController* camera, int rootDepth = 0);

    core::Signal1<ui::UIFactory*> onComplete;
    core::Signal1<ui::UIError> onError;

private:
    static Ref<ui::ZentileFramework> createFrameworkZentile(zentile::GCameraController* camera, int rootDepth);

    void onUIComplete(ui::UIFactory* factory);
    void onUIFailed(const ui::UIError& error);

    Ref<ui::UIDataProvider> _localization;
    Ref<ui::UIFactory> _loading;
};

} // namespace duzeva::game
