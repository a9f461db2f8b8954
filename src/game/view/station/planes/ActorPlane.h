#pragma once

#include "game/view/station/planes/Plane.h"

#include <vector>

namespace duzeva::game {

class IActor;

/// Small scenery that moves by rules of its own: ships, airplanes, a balloon, a cable car, a rocket, a rover, icebergs.
class ActorPlane final : public Plane {
public:
    using Plane::Plane;

    void draw() override;
    void onFrame(double delta) override;

    const std::vector<Ref<IActor>>& actors() const { return _actorPool; }

private:
    void renderActors();

    std::vector<Ref<IActor>> _actorPool;
};

} // namespace duzeva::game
