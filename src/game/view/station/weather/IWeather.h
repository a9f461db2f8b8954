#pragma once

#include "game/view/station/ICameraListener.h"

namespace duzeva::zentile {
class GNode;
}

namespace duzeva::game {

/// Rain or snow over the whole screen. The station view adds the container to itself, and follows its camera with it.
class IWeather : public ICameraListener {
public:
    /// May be called again, for a new size of the stage, without `dispose`.
    virtual void initialize(double stageWidth, double stageHeight) = 0;
    /// The weather is not used again afterwards.
    virtual void dispose() = 0;
    virtual const Ref<zentile::GNode>& container() const = 0;
};

} // namespace duzeva::game
