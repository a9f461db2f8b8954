/*
 * Computes the device scale, derives the UI size from it, and places points and windows in UI
 * units. The size getters are not plain reads: each sets the framework's device scale before it
 * divides the stage by it.
 */
#include "ui/util/UIUtils.h"

#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/pkg/UIPackageConfig.h"
#include "ui/stage/INativeStage.h"
#include "ui/touch/TouchManager.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::ui {

void UIUtils::fixFrameworkDeviceScale(UIFramework* framework) {
    // Set once, from the calculated scale: each setting makes the backend fit its camera again.
    double scale = framework->calculatedDeviceScale();

    const double stageWidth = NativeStageWrapper::instance()->width();
    const double designWidth = framework->packageConfig()->width;
    if (designWidth * scale > stageWidth) {
        // A design 1000 wide at scale 2 needs 2000, so on a stage of 1600 the scale drops to 1.6.
        scale = stageWidth / designWidth;
    }

    // Not a clamp: where the limits cross, the maximum wins.
    scale = std::max(scale * ViewFactory::scaleMultiplier(), ViewFactory::minDeviceScale());
    // With a minimum of 1 and a maximum of 0.8, the result is 0.8.
    framework->setDeviceScale(std::min(scale, ViewFactory::maxDeviceScale()));
}

int UIUtils::getUIWidth(UIFramework* framework) {
    fixFrameworkDeviceScale(framework);
    return ceilToInt(framework->stageWidth() / framework->deviceScale());
}

int UIUtils::getUIHeight(UIFramework* framework) {
    fixFrameworkDeviceScale(framework);
    return ceilToInt(framework->stageHeight() / framework->deviceScale());
}

zentile::GPoint UIUtils::worldToUI(const UIFramework* framework, zentile::GPoint point) {
    return framework->screenToUI(point);
}

zentile::GPoint UIUtils::mouseInUI(const UIFramework* framework) {
    return worldToUI(framework, TouchManager::getInstance()->screenPosition());
}

void UIUtils::updateWindowSize(IBaseControl* window, double stageWidth, double maxWidth, double windowOffset) {
    window->setWidth(std::min(stageWidth, maxWidth) - 2 * windowOffset);
    // Centres by the width that the control reports. A stage of 1000, a maximum of 800 and an
    // offset of 10 ask for a width of 780, which puts x at 110.
    window->setX((stageWidth - window->width()) / 2);
}

} // namespace duzeva::ui
