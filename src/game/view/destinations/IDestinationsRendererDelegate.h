#pragma once

#include "game/view/gui/IViewControllerDelegate.h"

#include <string>

namespace duzeva::game {

class IDestinationManager;

/// What a destination card asks of the screen that lists it. The cards hold no services of their own.
class IDestinationsRendererDelegate : public virtual IViewControllerDelegate {
public:
    /// Visits the destination's station.
    virtual void openDestination(const std::string& destinationId) = 0;
    /// Sends the screen's train there.
    virtual void destinationSelected(const std::string& destinationId) = 0;
    /// Whether a rewarded video may end a countdown destination's rest now. The same for every destination.
    virtual bool resetAvailable(const std::string& destinationId) = 0;
    virtual void requestResetDestination(const std::string& destinationId) = 0;
    /// Fires when `resetAvailable` may have changed, as a video starts, ends or becomes ready, so that a card never
    /// offers a video that cannot play.
    virtual core::Signal0& onResetAvailabilityChanged() = 0;
    /// The countdowns from which the cards read their timed state.
    virtual Ref<IDestinationManager> getDestinationManager() const = 0;
};

} // namespace duzeva::game
