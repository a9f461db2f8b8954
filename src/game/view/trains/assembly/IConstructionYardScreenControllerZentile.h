#pragma once

#include "game/view/gui/IViewControllerDelegate.h"

namespace duzeva::game {

class ITrain;

/// What every part of the construction yard may ask of the yard's screen: the train being put together. The names of
/// the screen's view states live here too, so that the panels that compare the view's state with them, and the screen
/// that implements this interface, share one spelling.
class IConstructionYardScreenControllerZentile : public virtual IViewControllerDelegate {
public:
    /// The train has no locomotive yet.
    static constexpr const char* STATE_ADD_LOCOMOTIVE = "ADD_LOCOMOTIVE";
    /// The train has a locomotive, and fewer or more wagons than the locomotive's power.
    static constexpr const char* STATE_ADD_WAGON = "ADD_WAGON";
    /// The train has a locomotive and exactly as many wagons as its power.
    static constexpr const char* STATE_FINISH = "FINISH";

    /// The train under construction.
    virtual Ref<ITrain> getTrain() const = 0;
};

} // namespace duzeva::game
