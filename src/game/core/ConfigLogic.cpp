/*
 * Works out the bar's height, scaled to the device, plus a gap that is not scaled: fixed in the
 * browser, a share of the stage's height elsewhere.
 */
#include "game/core/ConfigLogic.h"

#include "game/core/Config.h"
#include "game/core/StationViewConfig.h"

namespace duzeva::game {

double ConfigLogic::getButtonBarHeight(double deviceScale) {
    if (Config::IS_BROWSER()) {
        constexpr double MARGIN = 42;
        return BUTTON_BAR_HEIGHT_BROWSER * deviceScale + MARGIN;
    }
    const int barHeight = Config::IS_MOBILE ? BUTTON_BAR_HEIGHT_MOBIL : BUTTON_BAR_HEIGHT_TABLET;
    return barHeight * deviceScale + MORVELA_CONST * StationViewConfig::STAGE_HEIGHT;
}

} // namespace duzeva::game
