#pragma once

#include "core/signals/Signal.h"
#include "host/Bytes.h"
#include "ui/describe/UIDataProvider.h"
#include "ui/util/UIError.h"

#include <limits>

namespace duzeva::ui {
class UIFactory;
class UIFramework;
} // namespace duzeva::ui

namespace duzeva::zentile {
class GCameraController;
} // namespace duzeva::zentile

namespace duzeva::game {

/// Turns the bytes of a UI package into a factory whose views are drawn by the UI backend chosen at launch.
class UIFactoryLoader final : public virtual Object {
public:
    /// As the index of a child, puts it above all that are there.
    static constexpr int ON_TOP = std::numeric_limits<int>::max();

    /// A camera on a node of its own, which sees only the nodes of that group.
    static Ref<zentile::GCameraController> createCamera(int group);

    /// Counts only before `createFactory`.
    void setLocalization(ui::UIDataProvider* localization) { _localization = localization; }

    /// On the scene graph, a UI without a camera shares one with all others that have none, and `rootDepth` is its
    /// index in the scene's root; on the display list, its root's index among the stage's children.
    void createFactory(host::Bytes bytes, zentile::GCameraController* camera, int rootDepth = 0);

    core::Signal1<ui::UIFactory*> onComplete;
    core::Signal1<ui::UIError> onError;

    /// A framework of the backend that `Config::UI_BACKEND` names, with the game's class table, its root in place.
    static Ref<ui::UIFramework> createFramework(zentile::GCameraController* camera, int rootDepth);

private:
    void onUIComplete(ui::UIFactory* factory);
    void onUIFailed(const ui::UIError& error);

    Ref<ui::UIDataProvider> _localization;
    Ref<ui::UIFactory> _loading;
};

} // namespace duzeva::game
