#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::game {

class ITrain;
class TrainModel;
class TrainPartDefinition;
class WagonDefinition;

/// What the yard's screen asks of the drag-and-drop controller, which owns the train under construction.
class ICYDragDropControllerZentile : public virtual Object {
public:
    /// Fills the strip when the screen opens: the train as it stands, whose parts are its own, then the parts to
    /// start with, taken from storage past the rules. Either may be empty.
    virtual void showTrain(const ITrain* train, const std::vector<Ref<TrainPartDefinition>>& trainParts) = 0;
    /// The drawing on the strip.
    virtual Ref<ITrain> getTrain() const = 0;
    /// Gives back to storage what the strip holds, and takes the train's own parts again.
    virtual void restoreTrain(const TrainModel* trainModel) = 0;
    /// Gives back to storage what the strip holds.
    virtual void disassembleTrain() = 0;
    /// Empties the strip, with no report.
    virtual void clean() = 0;
    virtual void destroy() = 0;
    /// At the part's own place, when the rules take it or are overridden.
    virtual bool publicAddTrainPart(TrainPartDefinition* trainPartDefinition, bool overrideCheck = false) = 0;
    /// Up to `count` of the wagon, in one report; the answer is how many went on.
    virtual int addWagonWithQuantity(WagonDefinition* definition, int count) = 0;
};

} // namespace duzeva::game
