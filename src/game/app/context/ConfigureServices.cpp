/*
 * Puts the shared data services into the game's context, and keeps the injected and the static way
 * of reaching them on the same objects. Most steps therefore store an object in `StaticContext`
 * first and map what its getter returns. Objects that live on outside the game are mapped as
 * borrowed.
 */
#include "game/app/context/ConfigureServices.h"

#include "game/core/ApplicationStage.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/DefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/data/StaticDataDatabase.h"
#include "game/model/settings/GameSettingsDefinitions.h"
#include "game/services/content/ContentResourceService.h"
#include "game/view/station/StationController.h"

namespace duzeva::game {

void ConfigureServices::configure() {
    // The setter has to come before the getter on the next line. Mapping a second `make` instead
    // would give injected classes a different database from the one that static callers read.
    StaticContext::setDefinitions(make<DefinitionsDatabase>());
    context->mapService<IDefinitionsDatabase>(StaticContext::getDefinitions());

    context->mapService<IContentResourceService>(make<ContentResourceService>());

    // The stage is a single instance obtained from its own class, not made for this game, so the
    // context only borrows it.
    StaticContext::setApplicationStage(ApplicationStage::instance());
    context->mapBorrowed<IApplicationStage>(StaticContext::getApplicationStage());

    // No setter precedes this one: the localization must already be in `StaticContext` when this
    // runs.
    context->mapBorrowed<ILocalization>(StaticContext::getLocalization());

    StaticContext::setStaticDataDatabase(make<StaticDataDatabase>());
    context->mapService<IStaticDataDatabase>(StaticContext::getStaticDataDatabase());

    StaticContext::setGameSettingsDefinitions(make<GameSettingsDefinitions>());
    context->mapService<IGameSettingsDefinitions>(StaticContext::getGameSettingsDefinitions());

    context->mapService<IStationController>(make<StationController>());
}

} // namespace duzeva::game
