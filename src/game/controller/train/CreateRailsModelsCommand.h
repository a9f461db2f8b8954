#pragma once

#include "core/context/ICommand.h"

namespace duzeva::game {

class IStationModel;
class ITrainsModel;

/// Puts the trains on the rails of the player's stations, and of each destination in which a local train stands, once
/// the models of a new game are ready.
class CreateRailsModelsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<CreateRailsModelsCommand>& c);

    void execute() override;

private:
    Ref<IStationModel> _stationModel;
    Ref<ITrainsModel> _trainsModel;
};

} // namespace duzeva::game
