#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class TrainModel;
class TrainRenderData;

/// What the train planes of the station scene read of a train.
class ITrainModelDelegate : public virtual Object {
public:
    virtual const std::string& uid() const = 0;
    virtual Ref<TrainModel> model() = 0;
    virtual int railId() const = 0;
    virtual std::string railType() const = 0;
    virtual double renderedWidth() const = 0;
    virtual Ref<TrainRenderData> renderData() const = 0;
};

} // namespace duzeva::game
