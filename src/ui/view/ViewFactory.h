#pragma once

#include "ui/view/IView.h"

namespace duzeva::ui {

class UIFactory;
class UIPackageConfig;

/// Gives controllers their views and controls, and keeps the settings of the game's UI package.
class ViewFactory {
public:
    /// Fills each field that the controller's class describes with `view`, those of its bases first.
    static void createViewFor(Object* controller, UIFactory* uiFactory);
    /// Fills each field that the controller's class describes with `component`. A control that the view lacks gives
    /// null, and one of the wrong class throws `CastException`. In a constructor, only the fields of that constructor's
    /// class and its bases are reached.
    static void mapComponents(Object* controller, const ComponentsMap& components);

    /// A flag that the config lacks is switched off; a missing number keeps its value.
    static void setGuiConfiguration(const UIPackageConfig* config);
    /// Goes back to the defaults, for a process that starts the client more than once.
    static void resetGuiConfiguration();

    /// Whether the phone layout is in use.
    static bool isMobile();
    /// Whether a context hides its controller when another opens over it.
    static bool singleControllerInContext();
    static double scaleMultiplier();
    static double maxDeviceScale();
    static double minDeviceScale();
    /// The scale of the station's balloons, chests and hints.
    static double gameObjectScale();
    static bool stretchUIHeight() { return scaleMultiplier() != 1; }
};

} // namespace duzeva::ui
