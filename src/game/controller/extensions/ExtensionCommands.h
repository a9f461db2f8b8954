#pragma once

#include "core/context/ICommand.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IExtensionsModel;
class IStationModel;

/// Gives a player station the hyperloop rails of the refit that the player already owns, without rebuilding the scene.
/// The start-up runs it once the stations' rails exist.
class InitializeHyperllopRefitCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<InitializeHyperllopRefitCommand>& c);

    void execute() override;

private:
    Ref<IExtensionsModel> _extensionsModel;
    Ref<IStationModel> _stationModel;
};

/// Maps what an extension does once it is gained: its effects, a refit of the rails, and a new look for a station.
void registerExtensions(core::IApplicationContext& context);

} // namespace duzeva::game
