#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// Something that the station spawns on its platform, drawn at the interface's game-object scale.
class IGameObject : public virtual Object {
public:
    virtual void setObjectScale(double value) = 0;
};

} // namespace duzeva::game
