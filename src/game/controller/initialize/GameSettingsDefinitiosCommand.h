#pragma once

#include "core/context/AsyncCommand.h"

namespace duzeva::game {

class IGameSettingsDefinitions;
class ITimedDefinitions;

/// The start-up step after the definitions have been parsed: it applies their overrides and reads the game settings.
class GameSettingsDefinitiosCommand final : public core::AsyncCommand {
public:
    static void describe(ClassBuilder<GameSettingsDefinitiosCommand>& c);

    void execute() override;

private:
    Ref<ITimedDefinitions> _timedDefs;
    Ref<IGameSettingsDefinitions> _gameSettings;
};

} // namespace duzeva::game
