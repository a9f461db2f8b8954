/*
 * Fills the tagged fields of a controller with views or controls found by field name, and holds
 * the layout settings read from a package's config. The settings are one record for the process,
 * which the getters read directly.
 */
#include "ui/view/ViewFactory.h"

#include "ui/pkg/UIPackageConfig.h"
#include "ui/util/UIHelpers.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

namespace duzeva::ui {

namespace {

// These values hold until a config is set: the limits from 0 to 999 leave the device scale a wide
// range, and a multiplier of 1 keeps `stretchUIHeight` false.
struct GuiConfiguration {
    bool isMobile = false;
    bool singleControllerInContext = true;
    double scaleMultiplier = 1;
    double maxDeviceScale = 999;
    double minDeviceScale = 0;
    double gameObjectScale = 1;
};

GuiConfiguration guiConfiguration;

} // namespace

void ViewFactory::createViewFor(Object* controller, UIFactory* uiFactory) {
    for (const Member& member : controller->getClass().members()) {
        if (member.tag == Member::Tag::View) {
            // The field's described name is the model name. The temporary reference holds the
            // factory while the view is made.
            member.set(controller, Ref(uiFactory)->generateView(member.name));
        }
    }
}

void ViewFactory::mapComponents(Object* controller, const ComponentsMap& components) {
    for (const Member& member : controller->getClass().members()) {
        if (member.tag == Member::Tag::Component) {
            member.set(controller, components.get(member.name));
        }
    }
}

void ViewFactory::setGuiConfiguration(const UIPackageConfig* config) {
    // Without a config both flags are read from an empty document and become false.
    // `singleControllerInContext` thus goes from its default of true to false, while the numbers
    // stay untouched.
    const Xml data = config ? config->data() : Xml();
    guiConfiguration.singleControllerInContext = XmlUtils::getText(data, "singleControllerInContext") == "true";
    guiConfiguration.isMobile = XmlUtils::getText(data, "isMobile") == "true";
    if (!config) {
        return;
    }
    // The field is passed in as the target, so its present value is what remains when the element
    // is missing.
    config->parseElement("scaleMultiplier", guiConfiguration.scaleMultiplier);
    config->parseElement("maxDeviceScale", guiConfiguration.maxDeviceScale);
    config->parseElement("minDeviceScale", guiConfiguration.minDeviceScale);
    config->parseElement("gameObjectScale", guiConfiguration.gameObjectScale);
}

void ViewFactory::resetGuiConfiguration() {
    guiConfiguration = {};
}

bool ViewFactory::isMobile() {
    return guiConfiguration.isMobile;
}

bool ViewFactory::singleControllerInContext() {
    return guiConfiguration.singleControllerInContext;
}

double ViewFactory::scaleMultiplier() {
    return guiConfiguration.scaleMultiplier;
}

double ViewFactory::maxDeviceScale() {
    return guiConfiguration.maxDeviceScale;
}

double ViewFactory::minDeviceScale() {
    return guiConfiguration.minDeviceScale;
}

double ViewFactory::gameObjectScale() {
    return guiConfiguration.gameObjectScale;
}

} // namespace duzeva::ui
