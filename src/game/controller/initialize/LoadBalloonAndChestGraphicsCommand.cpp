/*
 * Asks the content service for the atlas that the BALLOONS_CHESTS_GRAPHICS setting names and turns
 * what the service then says into the completion of an asynchronous command. The command completes
 * with false when there is no resource manager or the service reports an error, and with true when
 * the atlas is ready. While it waits, its two handlers are listeners on the injected dispatcher,
 * and each path that ends the wait takes both of them off before it reports.
 */
#include "game/controller/initialize/LoadBalloonAndChestGraphicsCommand.h"

#include "core/context/IDispatcher.h"
#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/resources/ResourceManager.h"
#include "game/model/content/ContentResourceServiceEvent.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

void LoadBalloonAndChestGraphicsCommand::describe(ClassBuilder<LoadBalloonAndChestGraphicsCommand>& c) {
    c.base<AsyncCommand>()
        .inject(&LoadBalloonAndChestGraphicsCommand::_contentResourceService)
        .inject(&LoadBalloonAndChestGraphicsCommand::_gameSettings)
        .inject(&LoadBalloonAndChestGraphicsCommand::_dispatcher);
}

void LoadBalloonAndChestGraphicsCommand::execute() {
    if (!_contentResourceService->resourceManager()) {
        // Before the content's storage exists there is nothing to load from; the start-up asks again later.
        dispatchComplete(false);
        return;
    }
    const std::string atlasName = _gameSettings->getSettingString(GameSettingId::BALLOONS_CHESTS_GRAPHICS);
    // The service says nothing of an atlas that it has already, so the listeners come first and the question after.
    _dispatcher->addEventListener(ContentResourceServiceEvent::BALLOONS_CHESTS_UPDATED,
                                  bound(this, &LoadBalloonAndChestGraphicsCommand::onUpdated));
    _dispatcher->addEventListener(ContentResourceServiceEvent::ERROR,
                                  bound(this, &LoadBalloonAndChestGraphicsCommand::onError));
    _contentResourceService->loadBalloonsChestsAtlas(atlasName);
    // An atlas that is loaded by now completes the command here; otherwise execute returns and the
    // completion is left to onUpdated or onError.
    if (_contentResourceService->isBalloonsChestsAtlasLoaded(atlasName)) {
        removeListeners();
        dispatchComplete(true);
    }
}

void LoadBalloonAndChestGraphicsCommand::onUpdated(ContentResourceServiceEvent* event) {
    removeListeners();
    dispatchComplete(true);
}

void LoadBalloonAndChestGraphicsCommand::onError(ContentResourceServiceEvent* event) {
    removeListeners();
    core::Logger::getLogger(getClass())->error(core::AbstractError::message(event->error), {}, event->error);
    dispatchComplete(false);
}

// Each pair of event type and handler matches one added in execute, so a listener added there
// needs its removal here, or it would outlive the command's wait.
void LoadBalloonAndChestGraphicsCommand::removeListeners() {
    _dispatcher->removeEventListener(ContentResourceServiceEvent::BALLOONS_CHESTS_UPDATED,
                                     bound(this, &LoadBalloonAndChestGraphicsCommand::onUpdated));
    _dispatcher->removeEventListener(ContentResourceServiceEvent::ERROR,
                                     bound(this, &LoadBalloonAndChestGraphicsCommand::onError));
}

} // namespace duzeva::game
