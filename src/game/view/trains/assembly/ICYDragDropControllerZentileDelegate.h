#pragma once

#include "game/view/trains/assembly/IConstructionYardScreenControllerZentile.h"

#include <vector>

namespace duzeva::game {

class TrainPartDefinition;

/// What the yard's drag-and-drop controller reports to the screen while the player moves parts on and off the train.
class ICYDragDropControllerZentileDelegate : public virtual IConstructionYardScreenControllerZentile {
public:
    virtual void updateSendButtons() = 0;
    /// The storage list is rebuilt for the train as it now is.
    virtual void updateFilterStorage() = 0;
    /// Shows or hides the area that a part is dropped on to take it off the train; `selected` while a part hovers it.
    virtual void showCancelArea(bool visibility, bool selected) = 0;
    /// The parts went back from the train into the player's storage.
    virtual void removeTrainParts(const std::vector<Ref<TrainPartDefinition>>& trainParts) = 0;
    /// The parts were taken from the player's storage onto the train.
    virtual void addTrainParts(const std::vector<Ref<TrainPartDefinition>>& trainParts) = 0;
};

} // namespace duzeva::game
