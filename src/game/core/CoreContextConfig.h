#pragma once

#include "core/context/IConfig.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// Maps the services that every feature needs: the core model, the connection with its clock, and the core files.
class CoreContextConfig final : public core::IConfig {
public:
    static void describe(ClassBuilder<CoreContextConfig>& c);

    void configure() override;

private:
    Ref<core::IApplicationContext> _context;
};

} // namespace duzeva::game
