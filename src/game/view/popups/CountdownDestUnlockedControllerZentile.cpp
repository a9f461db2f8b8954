#include "game/view/popups/CountdownDestUnlockedControllerZentile.h"

#include "game/core/StaticContext.h"
#include "game/definitions/CountdownDestinationDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/destinations/DestinationViewData.h"
#include "game/model/destinations/DestinationsHelper.h"
#include "game/model/gui/ActionResponder.h"
#include "game/view/widgets/CountdownController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

namespace duzeva::game {

void CountdownDestUnlockedControllerZentile::describe(ClassBuilder<CountdownDestUnlockedControllerZentile>& c) {
    c.base<BaseViewController>()
        .view(&CountdownDestUnlockedControllerZentile::_view, "journeyUnlockedViewXML")
        .component(&CountdownDestUnlockedControllerZentile::btnClose, "btnClose")
        .component(&CountdownDestUnlockedControllerZentile::imgDestinationImage, "imgDestinationImage");
}

void CountdownDestUnlockedControllerZentile::init() {
    BaseViewController::init();
    btnClose->onTriggered().add(bound(this, &CountdownDestUnlockedControllerZentile::onCloseButtonTriggered));
    const auto unlocked = as<CountdownDestUnlockedDTO>(data());
    const auto content = StaticContext::getContentResourceService();
    const auto destination = unlocked && unlocked->definition
                                 ? DestinationsHelper::getSomeCountdownDestinationFor(unlocked->definition)
                                 : nullptr;
    if (content && destination) {
        content->resourcesContext()->loadSkinDestinationThumb(imgDestinationImage, destination);
    } else if (content) {
        content->resourcesContext()->releaseSkin(imgDestinationImage);
    }
    _countdownController = make<CountdownController>(_view, false);
    _countdownController->showTime(unlocked && unlocked->definition ? unlocked->definition->activeTime() : 0);
}

void CountdownDestUnlockedControllerZentile::onCloseButtonTriggered() {
    answer(ActionResponder::ACTION_CLOSE);
}

void CountdownDestUnlockedControllerZentile::deinit() {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(imgDestinationImage);
    }
    BaseViewController::deinit();
}

void CountdownDestUnlockedControllerZentile::destroy() {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(imgDestinationImage);
    }
    _countdownController = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game
