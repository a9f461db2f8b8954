#pragma once

#include "zentile2d/geom/GPoint.h"

namespace duzeva::ui {

class IBaseControl;
class UIFramework;

/// Fits the UI to the screen.
struct UIUtils {
    /// Sets the device scale at which the package's design size fits the stage both ways, then applies the GUI
    /// configuration's multiplier and limits.
    static void fixFrameworkDeviceScale(UIFramework* framework);

    /// The stage's size in UI units, rounded up. Both fix the device scale first.
    static int getUIWidth(UIFramework* framework);
    static int getUIHeight(UIFramework* framework);

    /// A point in screen pixels in UI coordinates.
    static zentile::GPoint worldToUI(const UIFramework* framework, zentile::GPoint point);
    /// Where the touch manager last saw the pointer, in UI coordinates.
    static zentile::GPoint mouseInUI(const UIFramework* framework);

    /// Makes a window as wide as the stage and `maxWidth` allow, less the offset on either side, and centres it.
    static void updateWindowSize(IBaseControl* window, double stageWidth, double maxWidth, double windowOffset);
};

} // namespace duzeva::ui
