#pragma once

#include "core/context/ICommand.h"

namespace duzeva::core {
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::game {

class IStationController;
class StationModelEvent;

/// Builds the scene of the station that has become the current one.
class CreateStationViewCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<CreateStationViewCommand>& c);

    void execute() override;

private:
    Ref<StationModelEvent> _event;
    Ref<IStationController> _stationController;
};

/// Maps the command that draws the current station.
void registerStationView(core::IApplicationContext& context);

} // namespace duzeva::game
