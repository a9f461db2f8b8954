/*
 * Runs the creation of the core resources as its one step, and on success tells the core model
 * that the core is ready.
 */
#include "game/core/CoreInitCommand.h"

#include "game/core/ICoreModel.h"
#include "game/core/StaticContext.h"
#include "game/core/resources/CoreResourcesCreateCommand.h"

namespace duzeva::game {

void CoreInitCommand::describe(ClassBuilder<CoreInitCommand>& c) {
    c.base<SequenceMacro>().inject(&CoreInitCommand::_coreModel);
}

void CoreInitCommand::prepare() {
    add<CoreResourcesCreateCommand>();
}

void CoreInitCommand::dispatchComplete(bool success) {
    // A step that fails has reported its error itself.
    if (success) {
        // Set before the model is told, so the flag is already true when the event goes out.
        StaticContext::gameWasStarted = true;
        _coreModel->onCoreInitialized();
    }
}

} // namespace duzeva::game
