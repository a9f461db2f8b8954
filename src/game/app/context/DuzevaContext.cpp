/*
 * Wraps one application context for one game and fixes the order in which it is filled. The
 * constructor lends it the objects from outside and adds the core configuration, `onConstructed`
 * injects this object itself, and `initialize` adds the game's configurations and starts the
 * context. `destroy` ends it for good.
 */
#include "game/app/context/DuzevaContext.h"

#include "game/app/context/ConfigureCommands.h"
#include "game/app/context/ConfigureModels.h"
#include "game/app/context/ConfigureServices.h"
#include "game/core/CoreContextConfig.h"
#include "game/core/ICoreConfig.h"
#include "game/core/ICoreModel.h"
#include "game/core/auth/IUserInfo.h"
#include "game/definitions/DefinitionsDatabaseConfig.h"
#include "game/model/player/Player.h"

namespace duzeva::game {

void DuzevaContext::describe(ClassBuilder<DuzevaContext>& c) {
    c.inject(&DuzevaContext::_coreModel);
}

DuzevaContext::DuzevaContext(ICoreConfig* coreConfig, IUserInfo* userInfo, Player* player) {
    _appContext->mapBorrowed<ICoreConfig>(coreConfig);
    _appContext->mapBorrowed<IUserInfo>(userInfo);
    _appContext->mapBorrowed<Player>(player);
    _appContext->addConfiguration<CoreContextConfig>();
}

// This runs before `initialize`, so the context has been given only the three borrowed objects and
// `CoreContextConfig` by now. A field injected here cannot count on the game's own models.
void DuzevaContext::onConstructed() {
    _appContext->injectInto(this);
}

void DuzevaContext::initialize(const std::vector<const Class*>& configs) {
    _appContext->addConfiguration<ConfigureModels>();
    _appContext->addConfiguration<ConfigureServices>();
    _appContext->addConfiguration<ConfigureCommands>();
    _appContext->addConfiguration<DefinitionsDatabaseConfig>();
    // The caller's configurations are added after the game's own and before the context starts, so
    // they take part in the same start.
    for (const Class* config : configs) {
        _appContext->addConfiguration(*config);
    }
    _appContext->initialize();
}

// After this the pointer is null, so `dispatch`, `dispatcher` and `initialize` must not be called
// any more.
void DuzevaContext::destroy() {
    _appContext->destroy();
    _appContext = nullptr;
}

void DuzevaContext::reportError(std::string_view errorType, const Value& error) {
    _coreModel->reportError(errorType, error);
}

} // namespace duzeva::game
