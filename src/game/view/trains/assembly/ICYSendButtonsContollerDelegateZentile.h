#pragma once

#include "game/view/trains/assembly/IConstructionYardScreenControllerZentile.h"

#include <string>

namespace duzeva::game {

class IGUIService;
class TrainDescriptor;

/// What the yard's send buttons ask of the screen: to finish the train, or to buy the slot that it lacks.
class ICYSendButtonsContollerDelegateZentile : public virtual IConstructionYardScreenControllerZentile {
public:
    /// Finishes the train as `trainType` ("local", "depot" or "it"); with `confirmation` the player is asked first.
    virtual void onTrainCompletedTriggered(bool confirmation, const std::string& trainType,
                                           const Ref<TrainDescriptor>& trainDescriptor) = 0;
    /// Opens the shop on the next extension of the given flag type, which gives another train slot.
    virtual void openExtensionInShop(const std::string& extensionFlagTypeDefId) = 0;
    /// Through which the tablet's buttons show the alert of too few slots.
    virtual Ref<IGUIService> guiService() const = 0;
};

} // namespace duzeva::game
