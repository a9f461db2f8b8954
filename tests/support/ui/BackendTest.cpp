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
    package.files["metadata/config.xml"] = "<config> <width>800</width><height>600</height></config>";
    package.files["model/main.xml"] = "<View> " + rootControl + "</View>";
    framework = addFramework();
    factory = package.load(framework);
    view = factory->generateView("main");
    framework->addChildAt(view->root(), 0);
    host.run(100);
}

} // namespace duzeva::ui
