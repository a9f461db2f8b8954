/*
 * Loads the destination picture for the popups built on it and gives it back in both deinit and
 * destroy, so that a derived popup only has to call showDestinationThumb and pass on the two
 * calls.
 */
#include "game/view/popups/CountdownDestPopup.h"

#include "game/core/StaticContext.h"
#include "game/definitions/CountdownDestinationDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/destinations/DestinationsHelper.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"

namespace duzeva::game {

void CountdownDestPopup::describe(ClassBuilder<CountdownDestPopup>& c) {
    c.base<BaseViewController>().component(&CountdownDestPopup::imgDestinationImage, "imgDestinationImage");
}

void CountdownDestPopup::showDestinationThumb(const CountdownDestinationDefinition* countdown) {
    const auto content = StaticContext::getContentResourceService();
    if (!content) {
        return;
    }
    // A null countdown and one for which the helper finds no destination take the same path, to
    // the release below.
    if (const auto destination = countdown ? DestinationsHelper::getSomeCountdownDestinationFor(countdown) : nullptr) {
        content->resourcesContext()->loadSkinDestinationThumb(imgDestinationImage, destination);
    } else {
        content->resourcesContext()->releaseSkin(imgDestinationImage);
    }
}

void CountdownDestPopup::releaseThumb() {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(imgDestinationImage);
    }
}

void CountdownDestPopup::deinit() {
    releaseThumb();
    BaseViewController::deinit();
}

void CountdownDestPopup::destroy() {
    // Also releases here, so a popup destroyed without a deinit before it does not hold on to the
    // picture.
    releaseThumb();
    BaseViewController::destroy();
}

} // namespace duzeva::game
