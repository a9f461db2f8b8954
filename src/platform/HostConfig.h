#pragma once

#include "game/app/context/GameConfig.h"

namespace duzeva::platform {

/// What the platform adds to every game: the start of tracking, its web views, its rewarded videos and its sharing.
class HostConfig final : public game::GameConfig {
public:
    static void describe(ClassBuilder<HostConfig>& c) { c.base<GameConfig>(); }

    void configure() override;
};

} // namespace duzeva::platform
