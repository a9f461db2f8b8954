#pragma once

#include "game/model/station/IFrameSource.h"

namespace duzeva::game {

/// The frames of the 2D engine.
class EngineFrameSource final : public IFrameSource {
public:
    zentile::GCallback1<double>& onUpdate() override;
};

} // namespace duzeva::game
