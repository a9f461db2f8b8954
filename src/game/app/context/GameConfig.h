#pragma once

#include "core/context/IApplicationContext.h"
#include "core/context/IConfig.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

/// One part of the game context's wiring. A subclass is described with `c.base<GameConfig>()`.
class GameConfig : public core::IConfig {
public:
    static void describe(ClassBuilder<GameConfig>& c) { c.inject(&GameConfig::context); }

protected:
    Ref<core::IApplicationContext> context;
};

} // namespace duzeva::game
