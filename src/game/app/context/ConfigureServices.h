#pragma once

#include "game/app/context/GameConfig.h"

namespace duzeva::game {

/// Maps the shared data services, and publishes in the `StaticContext` those that uninjected code needs.
class ConfigureServices final : public GameConfig {
public:
    static void describe(ClassBuilder<ConfigureServices>& c) { c.base<GameConfig>(); }

    void configure() override;
};

} // namespace duzeva::game
