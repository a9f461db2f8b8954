#include "ui/view/ViewFactory.h"

#include "ui/pkg/UIPackageConfig.h"
#include "ui/util/UIHelpers.h"

namespace duzeva::ui {

ViewFactory::GuiConfiguration ViewFactory::_guiConfiguration;

void ViewFactory::setGuiConfiguration(const UIPackageConfig* config) {
    GuiConfiguration& gui = _guiConfiguration;
    gui.singleControllerInContext = XmlUtils::getText(config->data(), "singleControllerInContext") == "true";
    gui.isMobile = XmlUtils::getText(config->data(), "isMobile") == "true";
    config->parseElement("scaleMultiplier", gui.scaleMultiplier);
    config->parseElement("maxDeviceScale", gui.maxDeviceScale);
    config->parseElement("minDeviceScale", gui.minDeviceScale);
    config->parseElement("gameObjectScale", gui.gameObjectScale);
}

void ViewFactory::resetGuiConfiguration() {
    _guiConfiguration = {};
}

} // namespace duzeva::ui
