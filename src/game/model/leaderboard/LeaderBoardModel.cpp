/*
 * Loads the leaderboard structure and seasons from initial data and holds fetched pages under
 * string keys. Initializing sets the time-out and empties the old pages and seasons before the new
 * ones are read. Pages are stamped with server time when stored, and their age is checked when
 * they are read.
 */
#include "game/model/leaderboard/LeaderBoardModel.h"

#include "game/core/ModuleName.h"
#include "game/core/connection/ITimeService.h"
#include "game/model/settings/IGameConfigurationService.h"
#include "runtime/ClassBuilder.h"

#include <cmath>

namespace duzeva::game {

namespace {

constexpr const char* CACHE_TIMEOUT = "cache_timeout_seconds";

constexpr std::pair<SeasonalConfigEn, const char*> SEASON_KEYS[] = {
    {SeasonalConfigEn::CURRENT, "current"},
    {SeasonalConfigEn::LAST, "last"},
    {SeasonalConfigEn::NEXT, "next"},
};

} // namespace

void LeaderBoardModel::describe(ClassBuilder<LeaderBoardModel>& c) {
    c.inject(&LeaderBoardModel::gameConfiguration).inject(&LeaderBoardModel::timeService);
}

void LeaderBoardModel::initialize(const Value& structure, const Value& seasonal) {
    const double timeoutSeconds = gameConfiguration->getPropertyNumber(ModuleName::LEADERBOARD, CACHE_TIMEOUT);
    // A missing row reads as NaN: then pages are not kept at all.
    _cacheTimeoutMs = std::isnan(timeoutSeconds) ? 0 : timeoutSeconds * 1000;
    _structure = structure;
    _pages.clear();
    _seasons.clear();
    // A season whose section is not a map gets no entry, so asking for it later gives null.
    for (const auto& [kind, key] : SEASON_KEYS) {
        if (const Value& season = seasonal[key]; season.isMap()) {
            _seasons[kind] = make<SeasonalConfig>(season);
        }
    }
}

Ref<SeasonalConfig> LeaderBoardModel::getSeasonalConfigData(SeasonalConfigEn kind) const {
    const auto found = _seasons.find(kind);
    return found == _seasons.end() ? nullptr : found->second;
}

Value LeaderBoardModel::getCachedPage(const std::string& key) const {
    const auto found = _pages.find(key);
    if (found == _pages.end()) {
        return {};
    }
    // A clock that has not started (NaN) keeps nothing fresh.
    const double age = timeService->currentServerTime() - found->second.storedAt;
    // With a time-out of 60 seconds, a page is returned at an age of 59,999 ms but not at 60,000.
    // An expired page stays in the map until it is overwritten or everything is cleared.
    return age < _cacheTimeoutMs ? found->second.page : Value();
}

void LeaderBoardModel::cachePage(const std::string& key, const Value& page) {
    _pages[key] = {page, timeService->currentServerTime()};
}

} // namespace duzeva::game
