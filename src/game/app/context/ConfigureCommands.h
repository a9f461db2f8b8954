#pragma once

#include "game/app/context/GameConfig.h"

namespace duzeva::game {

/// Maps the game's events to their commands, feature by feature.
class ConfigureCommands final : public GameConfig {
public:
    static void describe(ClassBuilder<ConfigureCommands>& c) { c.base<GameConfig>(); }

    void configure() override;
};

} // namespace duzeva::game
