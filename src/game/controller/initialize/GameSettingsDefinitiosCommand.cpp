/*
 * Initializes two injected models one after the other and reports success within the same call,
 * with no waiting.
 */
#include "game/controller/initialize/GameSettingsDefinitiosCommand.h"

#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/settings/ITimedDefinitions.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void GameSettingsDefinitiosCommand::describe(ClassBuilder<GameSettingsDefinitiosCommand>& c) {
    c.base<AsyncCommand>()
        .inject(&GameSettingsDefinitiosCommand::_timedDefs)
        .inject(&GameSettingsDefinitiosCommand::_gameSettings);
}

void GameSettingsDefinitiosCommand::execute() {
    // Goes first, so that the game settings are read with the timed overrides applied.
    _timedDefs->initialize();
    _gameSettings->initialize();
    dispatchComplete(true);
}

} // namespace duzeva::game
