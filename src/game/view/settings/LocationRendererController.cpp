/*
 * Drives one row of a country list. setView binds the tap, setContext keeps a weak hold on the
 * delegate, setData fills in name and flag, and a tap hands the row's country to the delegate. The
 * flag's skin is let go both on the delegate's deinit signal and in destroy, so it goes with
 * whichever comes first.
 */
#include "game/view/settings/LocationRendererController.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/LocationDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/settings/ILocationRendererDelegate.h"
#include "runtime/ClassBuilder.h"
#include "ui/control/button/Button.h"
#include "ui/view/IView.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void LocationRendererController::describe(ClassBuilder<LocationRendererController>& c) {
    c.base<ui::BaseListController>()
        .component(&LocationRendererController::btnLocation, "btnLocation")
        .component(&LocationRendererController::imgLocation, "imgLocation");
}

void LocationRendererController::setView(ui::IView* view) {
    BaseListController::setView(view);
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    if (btnLocation) {
        btnLocation->onTriggered().add(bound(this, &LocationRendererController::onButtonTriggered));
    }
}

void LocationRendererController::setContext(const Value& context) {
    BaseListController::setContext(context);
    // A context that is no such delegate leaves the hold empty, and a tap then does nothing.
    const auto delegate = as<ILocationRendererDelegate>(context.asObject());
    _locationDelegate = delegate;
    if (delegate) {
        delegate->onDeinitedSignal().add(bound(this, &LocationRendererController::deinit));
    }
}

void LocationRendererController::setData(const Value& data) {
    BaseListController::setData(data);
    const auto location = as<LocationDefinition>(data.asObject());
    // Other data leaves the former country in place, and with it the name and the flag that the
    // row shows.
    if (!location) {
        return;
    }
    _locationDefinition = location;
    if (btnLocation) {
        btnLocation->setText(StaticContext::getLocalization()->getString(location->nameLocaKey()));
    }
    if (const auto content = StaticContext::getContentResourceService(); content && imgLocation) {
        content->resourcesContext()->loadLocation(imgLocation, location);
    }
}

void LocationRendererController::onButtonTriggered() {
    // The hold is weak, so a tap that comes after the picker is gone finds null here.
    if (const auto delegate = _locationDelegate.get()) {
        delegate->onLocationChange(_locationDefinition);
    }
}

void LocationRendererController::deinit() {
    releaseSkinOf(imgLocation);
}

void LocationRendererController::destroy() {
    releaseSkinOf(imgLocation);
    BaseListController::destroy();
}

} // namespace duzeva::game
