#pragma once

#include "core/context/AsyncCommand.h"

namespace duzeva::game {

class IStationController;

/// The start-up step that readies the station scene's controller.
class InitStationControllerCommand final : public core::AsyncCommand {
public:
    static void describe(ClassBuilder<InitStationControllerCommand>& c);

    void execute() override;

private:
    Ref<IStationController> _stationController;
};

} // namespace duzeva::game
