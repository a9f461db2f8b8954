/*
 * Declares the in-memory store behind the leaderboard interface. The configuration and time
 * services are injected and must be there before the model is initialized or its pages are used.
 */
#pragma once

#include "game/model/leaderboard/ILeaderBoardModel.h"

#include <map>

namespace duzeva::game {

class IGameConfigurationService;
class ITimeService;

/// Keeps the leaderboards' structure and seasons for one game, and their pages for a while.
class LeaderBoardModel final : public ILeaderBoardModel {
public:
    static void describe(ClassBuilder<LeaderBoardModel>& c);

    void initialize(const Value& structure, const Value& seasonal) override;

    const Value& getStructure() const override { return _structure; }
    Ref<SeasonalConfig> getSeasonalConfigData(SeasonalConfigEn kind) const override;

    Value getCachedPage(const std::string& key) const override;
    void cachePage(const std::string& key, const Value& page) override;
    void clearAllCache() override { _pages.clear(); }

    double cacheTimeoutMs() const { return _cacheTimeoutMs; }

    Ref<IGameConfigurationService> gameConfiguration;
    Ref<ITimeService> timeService;

private:
    struct CachedPage {
        Value page;
        /// In milliseconds of server time.
        double storedAt = 0;
    };

    // Zero lets no page of age zero or more count as fresh.
    double _cacheTimeoutMs = 0;
    Value _structure;
    // Holds just the seasons that the data contained.
    std::map<SeasonalConfigEn, Ref<SeasonalConfig>> _seasons;
    // Reading never removes an entry, since the lookup is const.
    std::map<std::string, CachedPage> _pages;
};

} // namespace duzeva::game
