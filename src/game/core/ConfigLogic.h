#pragma once

namespace duzeva::game {

/// The size of the button bar at the bottom of the screen.
struct ConfigLogic {
    static constexpr int BUTTON_BAR_HEIGHT_MOBIL = 148;
    static constexpr int BUTTON_BAR_HEIGHT_TABLET = 148;
    static constexpr int BUTTON_BAR_HEIGHT_BROWSER = 260;
    /// The share of the stage's height that is kept free above the bar.
    static constexpr double MORVELA_CONST = 50.0 / 768.0;

    /// The pixels that the bar takes from the station scene.
    static double getButtonBarHeight(double deviceScale);
};

} // namespace duzeva::game
