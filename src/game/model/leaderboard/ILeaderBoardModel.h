#pragma once

#include "game/model/leaderboard/SeasonalConfig.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// The leaderboards: how they are grouped, the pages that were fetched lately, and the seasons.
class ILeaderBoardModel : public virtual Object {
public:
    /// `structure` is the initial data's "leaderboard" section, `seasonal` its "seasonal_leaderboard" section, with a
    /// "current", "last" and "next" season where there is one.
    virtual void initialize(const Value& structure, const Value& seasonal) = 0;

    /// The filters and boards, as the server sent them.
    virtual const Value& getStructure() const = 0;
    /// Null when there is no such season.
    virtual Ref<SeasonalConfig> getSeasonalConfigData(SeasonalConfigEn kind) const = 0;

    /// A page fetched within the cache's time-out, or null.
    virtual Value getCachedPage(const std::string& key) const = 0;
    virtual void cachePage(const std::string& key, const Value& page) = 0;
    virtual void clearAllCache() = 0;
};

} // namespace duzeva::game
