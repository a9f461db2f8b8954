#pragma once

namespace duzeva::ui {

class UIPackageConfig;

/// Keeps the GUI configuration that the game's UI package brings along.
class ViewFactory {
public:
    /// A flag that the configuration lacks becomes false; a number that it lacks stays as it is.
    static void setGuiConfiguration(const UIPackageConfig* config);

    /// Whether the game runs with the phone layout.
    static bool isMobile() { return _guiConfiguration.isMobile; }
    static bool singleControllerInContext() { return _guiConfiguration.singleControllerInContext; }
    static double scaleMultiplier() { return _guiConfiguration.scaleMultiplier; }
    static double maxDeviceScale() { return _guiConfiguration.maxDeviceScale; }
    static double minDeviceScale() { return _guiConfiguration.minDeviceScale; }
    /// For the station's balloons, chests and hints.
    static double gameObjectScale() { return _guiConfiguration.gameObjectScale; }
    static bool stretchUIHeight() { return scaleMultiplier() != 1; }

    /// Goes back to the defaults. For tests, so that none leaves anything to the next.
    static void resetGuiConfiguration();

private:
    struct GuiConfiguration {
        bool isMobile = false;
        bool singleControllerInContext = true;
        double scaleMultiplier = 1;
        double maxDeviceScale = 999;
        double minDeviceScale = 0;
        double gameObjectScale = 1;
    };

    static GuiConfiguration _guiConfiguration;
};

} // namespace duzeva::ui
