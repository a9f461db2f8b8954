#include "game/view/popups/CountdownDestFinishedControllerZentile.h"

#include "game/controller/social/GetWallpostDataMessage.h"
#include "game/core/StaticContext.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/destinations/DestinationViewData.h"
#include "game/model/destinations/DestinationsHelper.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/social/ISocialService.h"
#include "game/model/social/ShareData.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/view/View.h"

namespace duzeva::game {

namespace {
/// The destination that the countdown belongs to, and its picture.
void showDestinationThumb(ui::IHaveSkin* image, const CountdownDestinationDefinition* countdown) {
    const auto content = StaticContext::getContentResourceService();
    const auto destination = countdown ? DestinationsHelper::getSomeCountdownDestinationFor(countdown) : nullptr;
    if (content && destination) {
        content->resourcesContext()->loadSkinDestinationThumb(image, destination);
    } else if (content) {
        content->resourcesContext()->releaseSkin(image);
    }
}

void releaseSkinOf(ui::IHaveSkin* image) {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(image);
    }
}
} // namespace

void CountdownDestFinishedControllerZentile::describe(ClassBuilder<CountdownDestFinishedControllerZentile>& c) {
    c.base<BaseViewController>()
        .inject(&CountdownDestFinishedControllerZentile::socialService)
        .view(&CountdownDestFinishedControllerZentile::_view, "journeyFinishedViewXML")
        .component(&CountdownDestFinishedControllerZentile::btnCheck, "btnCheck")
        .component(&CountdownDestFinishedControllerZentile::btnOk, "btnOk")
        .component(&CountdownDestFinishedControllerZentile::imgDestinationImage, "imgDestinationImage");
}

void CountdownDestFinishedControllerZentile::init() {
    BaseViewController::init();
    // Adding the same handler again changes nothing, so it runs once a press however often the popup shows.
    btnOk->onTriggered().add(bound(this, &CountdownDestFinishedControllerZentile::onOkButtonTriggered));
    const auto finished = as<CountdownDestFinishedDTO>(data());
    showDestinationThumb(imgDestinationImage, finished ? finished->definition.get() : nullptr);
}

void CountdownDestFinishedControllerZentile::onOkButtonTriggered() {
    const auto finished = as<CountdownDestFinishedDTO>(data());
    if (finished && btnCheck->selected() && socialService) {
        socialService->share(make<ShareData>(GetWallpostDataMessage::TIMED_DESTINATION, Value::map()), nullptr,
                             finished->timestamp);
    }
    answer(ActionResponder::ACTION_CLOSE);
}

void CountdownDestFinishedControllerZentile::deinit() {
    releaseSkinOf(imgDestinationImage);
    BaseViewController::deinit();
}

void CountdownDestFinishedControllerZentile::destroy() {
    releaseSkinOf(imgDestinationImage);
    BaseViewController::destroy();
}

} // namespace duzeva::game
