/*
 * Attaches a `ZentileFramework` to the test's scene graph through a `GUI` node under `root`.
 * `show` keeps the factory and view made for it, and the destructor disposes of the view before it
 * destroys the factory.
 */
#include "support/ui/BackendTest.h"

#include "zentile2d/components/renderable/ui/GUI.h"

namespace duzeva::ui {

using namespace zentile;

BackendTest::~BackendTest() {
    if (view) {
        view->dispose();
    }
    if (factory) {
        factory->destroy();
    }
}

Ref<ZentileFramework> BackendTest::addFramework() {
    const auto added = make<ZentileFramework>(GNode::createWithComponent<GCameraController>());
    const auto gui = GNode::createWithComponent<GUI>();
    root->addChild(gui->node());
    added->setRoot(gui);
    added->defaultBitmapFont = "Arial";
    return added;
}

void BackendTest::show(const std::string& rootControl) {
    framework = addFramework();
    std::tie(factory, view) = package.show(framework, rootControl);
    host.run(100);
}

} // namespace duzeva::ui
