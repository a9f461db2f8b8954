/*
 * Turns stations into rows of the overview and works out a row's numbers whenever they are asked
 * for. The factories fix two bonus factors per row; the getters multiply the station's raw figures
 * by them, apply what the station's type calls for from the player's bonuses or the game settings,
 * and round once at the end.
 */
#include "game/model/station/StationSummaryDTO.h"

#include "game/core/StaticContext.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "runtime/Number.h"

namespace duzeva::game {
namespace {

int setting(const char* id) {
    return StaticContext::getGameSettingsDefinitions()->getSettingInt(id);
}

} // namespace

Ref<StationSummaryDTO> StationSummaryDTO::fromPlayerStation(StationVO* station, double passengerLimitBonus,
                                                            double passengerIncomeBonus) {
    return make<StationSummaryDTO>(station, passengerLimitBonus, passengerIncomeBonus);
}

Ref<StationSummaryDTO> StationSummaryDTO::fromContractorStation(StationVO* station) {
    // Factors of 1 leave the station's own numbers as they are.
    return make<StationSummaryDTO>(station, 1, 1);
}

std::vector<Ref<StationSummaryDTO>> StationSummaryDTO::fromStations(const std::vector<Ref<StationVO>>& stations,
                                                                    double passengerLimitBonus,
                                                                    double passengerIncomeBonus) {
    std::vector<Ref<StationSummaryDTO>> rows;
    for (const auto& station : stations) {
        if (station->stationType() == StationType::PLAYER) {
            rows.push_back(fromPlayerStation(station, passengerLimitBonus, passengerIncomeBonus));
        } else if (station->stationType() == StationType::CONTRACTOR) {
            rows.push_back(fromContractorStation(station));
        }
    }
    return rows;
}

double StationSummaryDTO::passengerLimit() const {
    double limit = _station->passengerLimit() * _passengerLimitBonus;
    if (stationType() == StationType::PLAYER) {
        // The people bonus is a percentage on top: a limit of 1000, a factor of 1.2 and a bonus of
        // 10 give 1000 * 1.2 * 1.1, so 1320.
        limit *= PlayerBonuses::instance->peopleBonus() / 100.0 + 1;
    }
    return roundHalfUp(limit);
}

double StationSummaryDTO::passengerIncome() const {
    double income = _station->passengerIncome() * _passengerIncomeBonus;
    if (stationType() == StationType::CONTRACTOR) {
        // The setting is the percentage that is kept: an income of 250 at a setting of 50 becomes
        // 125.
        income = income * setting(GameSettingId::PRC_QUEST_STATION_INCOME) / 100;
    }
    return roundHalfUp(income);
}

int StationSummaryDTO::decorationLimit() const {
    if (stationType() == StationType::CONTRACTOR) {
        return setting(GameSettingId::DECO_QLIMIT);
    }
    return stationType() == StationType::PLAYER ? setting(GameSettingId::DECO_LIMIT) : 0;
}

} // namespace duzeva::game
