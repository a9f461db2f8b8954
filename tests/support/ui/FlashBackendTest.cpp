/*
 * Attaches a `FlashFramework` to the display stage through a new group for each framework. The
 * constructor takes the stage, `show` fills in the framework, factory and view, and the destructor
 * ends the view before the factory.
 */
#include "support/ui/FlashBackendTest.h"

#include "display/DisplayGroup.h"
#include "ui/displaylist/FlashStage.h"

namespace duzeva::ui {

FlashBackendTest::FlashBackendTest() : stage(flashStage()) {}

FlashBackendTest::~FlashBackendTest() {
    if (view) {
        view->dispose();
    }
    if (factory) {
        factory->destroy();
    }
}

Ref<FlashFramework> FlashBackendTest::addFramework() {
    const auto added = make<FlashFramework>();
    const auto root = make<display::DisplayGroup>();
    stage->root()->addChild(root);
    added->setRoot(root);
    added->defaultBitmapFont = "Arial";
    return added;
}

void FlashBackendTest::show(const std::string& rootControl) {
    framework = addFramework();
    std::tie(factory, view) = package.show(framework, rootControl);
    host.run(100);
}

} // namespace duzeva::ui
