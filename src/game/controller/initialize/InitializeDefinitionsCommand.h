#pragma once

#include "game/core/StartupStep.h"

#include <optional>
#include <string>

namespace duzeva::core {
class ResourceHandle;
} // namespace duzeva::core

namespace duzeva::game {

class ICoreModel;
class ICoreResourceService;
class IDefinitionsDatabase;
class ITrackingService;

/// The start-up step that loads the definitions table, has the database parse it, and links its records to each
/// other. A table that cannot be loaded, parsed or linked stops the game.
class InitializeDefinitionsCommand final : public StartupStep {
public:
    static void describe(ClassBuilder<InitializeDefinitionsCommand>& c);

    void execute() override;

private:
    void onDefinitionsResourceComplete(core::ResourceHandle* handle);
    void onDataParsed(bool success, std::optional<std::string> message);
    void fail(const Value& error);

    Ref<ICoreResourceService> _coreResources;
    Ref<ICoreModel> _coreModel;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<ITrackingService> _trackingService;
};

} // namespace duzeva::game
