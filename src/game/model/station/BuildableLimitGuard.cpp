/*
 * Works out whether another flag or decoration still fits on a station. For flags, the free places
 * are divided by what one flag takes, and the yes-or-no check builds on that count; decorations
 * are compared directly with a limit from the game settings.
 */
#include "game/model/station/BuildableLimitGuard.h"

#include "game/definitions/FlagDefinition.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "runtime/Number.h"

#include <cmath>

namespace duzeva::game {

int BuildableLimitGuard::canPlaceFlagCount(const IStationModel* stationModel, const FlagDefinition* flagDefinition) {
    // A flag that takes no place would divide by zero; the content never means it to be free of the limit.
    if (!flagDefinition || flagDefinition->flagUpkeep() <= 0) {
        return 0;
    }
    // The subtraction is done in double, so the division below keeps its fraction.
    const double free = static_cast<double>(PlayerBonuses::instance->maxFlags()) - stationModel->flagsCount();
    // Rounds down, also below zero: with 10 places, 7 in use and an upkeep of 2, 1.5 becomes 1;
    // with 13 in use, -1.5 becomes -2.
    return toInt(std::floor(free / flagDefinition->flagUpkeep()));
}

bool BuildableLimitGuard::cannotPlaceFlag(const IStationModel* stationModel, const FlagDefinition* flagDefinition) {
    // Less than 1 covers a missing definition, a full station and an overfull one alike.
    return canPlaceFlagCount(stationModel, flagDefinition) < 1;
}

bool BuildableLimitGuard::cannotPlaceDecoration(const StationVO* station,
                                                const IGameSettingsDefinitions* gameSettings) {
    const char* limitId =
        station->stationType() == StationType::PLAYER ? GameSettingId::DECO_LIMIT : GameSettingId::DECO_QLIMIT;
    // Reaching the limit already blocks: with a limit of 20, the 20th decoration can be placed and
    // the 21st cannot.
    return station->decorationCount() >= gameSettings->getSettingInt(limitId);
}

} // namespace duzeva::game
