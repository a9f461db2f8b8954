/*
 * Binds the gifts screen name to one of two controller classes. The layout is read once, at
 * registration, so it has to be settled before this runs.
 */
#include "game/view/gifts/RegisterGiftViews.h"

#include "game/model/gui/ScreenName.h"
#include "game/view/gifts/GiftsScreenControllerMobileZentile.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void registerGiftViews(ControllerTables& tables) {
    if (ui::ViewFactory::isMobile()) {
        tables.screens->mapClass<GiftsScreenControllerMobileZentile>(ScreenName::GIFTS);
    } else {
        tables.screens->mapClass<GiftsScreenControllerZentile>(ScreenName::GIFTS);
    }
}

} // namespace duzeva::game
