#pragma once

#include "core/context/ICommand.h"

namespace duzeva::game {

class ConnectionServiceEvent;
class ICoreModel;

/// Stops the game when the server has refused a request: from then on the two disagree about the player's state.
class ConnectionErrorCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ConnectionErrorCommand>& c);

    void execute() override;

private:
    Ref<ConnectionServiceEvent> _event;
    Ref<ICoreModel> _coreModel;
};

} // namespace duzeva::game
