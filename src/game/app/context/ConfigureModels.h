#pragma once

#include "game/app/context/GameConfig.h"

namespace duzeva::game {

/// Creates one of each model for a game. They are injected later, so their constructors use no other service.
class ConfigureModels final : public GameConfig {
public:
    static void describe(ClassBuilder<ConfigureModels>& c) { c.base<GameConfig>(); }

    void configure() override;
};

} // namespace duzeva::game
