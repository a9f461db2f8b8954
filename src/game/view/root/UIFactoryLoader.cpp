/*
 * Builds a UI factory from package bytes on either of two backends, the display list or the scene
 * graph. createFactory wires the handlers, settles the localization and passes the factory a
 * framework whose root is already attached. The loader holds the factory while it loads and lets
 * go of it before raising onComplete or onError.
 */
#include "game/view/root/UIFactoryLoader.h"

#include "core/platform/Capabilities.h"
#include "display/DisplayStage.h"
#include "game/core/Config.h"
#include "game/view/gui/DuzevaDescriptorFactory.h"
#include "game/view/root/UILocalizationAdapter.h"
#include "ui/displaylist/FlashDescriptorFactory.h"
#include "ui/displaylist/FlashFramework.h"
#include "ui/displaylist/FlashStage.h"
#include "ui/view/UIFactory.h"
#include "ui/zentile/ZentileFramework.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {

namespace {

// Differs from the groups 16 and 32 that RootGUIContext declares, so the shared camera does not
// see their nodes.
constexpr int CAMERA_GROUP_BASE = 8;

/// The display list has no cameras: its root carries the device scale.
Ref<ui::UIFramework> onDisplayList(int rootDepth) {
    const auto framework = make<ui::FlashFramework>();
    const auto classes = make<ui::FlashDescriptorFactory>();
    DuzevaDescriptorFactory::addGameClasses(*classes);
    framework->descriptorFactory = classes;
    framework->defaultBitmapFont = "Arial";
    framework->upEqualsOut = core::Capabilities::instance()->touchscreenAvailable();

    const auto root = make<display::DisplayGroup>();
    const Ref<display::DisplayGroup>& stageRoot = ui::flashStage()->root();
    // The new root is not a child yet, so numChildren is a valid index that appends. With three
    // children, ON_TOP is clamped to 3 and a negative depth to 0.
    stageRoot->addChildAt(root, std::clamp(rootDepth, 0, stageRoot->numChildren()));
    framework->setRoot(root);
    return framework;
}

/// The shared camera ends only with the engine's scene.
Ref<zentile::GCameraController> baseCamera() {
    static Weak<zentile::GCameraController> shared;
    // The weak reference does not keep the camera alive, and a camera that has lost its node can
    // no longer serve, so either case makes a new one.
    if (!shared || !shared->node()) {
        shared = UIFactoryLoader::createCamera(CAMERA_GROUP_BASE);
    }
    return shared.get();
}

} // namespace

Ref<zentile::GCameraController> UIFactoryLoader::createCamera(int group) {
    const auto camera = zentile::GNode::createWithComponent<zentile::GCameraController>();
    camera->z2d_contextCamera->group = group;
    return camera;
}

void UIFactoryLoader::createFactory(host::Bytes bytes, zentile::GCameraController* camera, int rootDepth) {
    const auto factory = make<ui::UIFactory>();
    _loading = factory;
    // The handlers go in before initialize, so that a load that ends at once is still reported.
    factory->initHandlers(bound(this, &UIFactoryLoader::onUIComplete), bound(this, &UIFactoryLoader::onUIFailed));
    if (!_localization) {
        _localization = make<PrivateUILocalizationAdapter>();
    }
    factory->initialize(std::move(bytes), _localization, createFramework(camera, rootDepth));
}

Ref<ui::UIFramework> UIFactoryLoader::createFramework(zentile::GCameraController* camera, int rootDepth) {
    if (Config::UI_BACKEND == Config::UI_BACKEND_DISPLAY_LIST) {
        return onDisplayList(rootDepth);
    }
    const auto framework = make<ui::ZentileFramework>(camera ? camera : baseCamera().get());
    framework->descriptorFactory = make<DuzevaDescriptorFactory>();
    framework->mustBeActive = true;
    framework->defaultBitmapFont = "Arial";
    framework->upEqualsOut = core::Capabilities::instance()->touchscreenAvailable();

    const auto gui = zentile::GNode::createWithComponent<zentile::GUI>();
    zentile::Zentile2D::getInstance()->root()->addChildAt(gui->node(), rootDepth);
    framework->setRoot(gui);
    return framework;
}

void UIFactoryLoader::onUIComplete(ui::UIFactory* factory) {
    // Cleared before the dispatch: a listener that starts another load sets the field again, and
    // clearing it afterwards would drop that new factory.
    _loading = nullptr;
    onComplete.dispatch(factory);
}

void UIFactoryLoader::onUIFailed(const ui::UIError& error) {
    _loading = nullptr;
    onError.dispatch(error);
}

} // namespace duzeva::game
