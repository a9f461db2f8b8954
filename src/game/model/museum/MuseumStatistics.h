#pragma once

#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::game {

class LocoStorage;

/// How many locomotives of one group the player has collected.
class MuseumStatisticsItem final : public virtual Object {
public:
    static Ref<MuseumStatisticsItem> create(std::string descriptionLocaKey, int maxValue = 0, bool isBlue = false);

    int currentValue = 0;
    int maxValue = 0;
    std::string descriptionLocaKey;
    /// The row is highlighted.
    bool isBlue = false;
};

/// The rows of the statistics screen: the whole museum, each era, the achievement rewards and the special offers.
class MuseumStatistics {
public:
    using Items = std::vector<Ref<MuseumStatisticsItem>>;

    /// Makes the rows anew, with their maximums.
    void init(const LocoStorage& allLocos);
    void update(const LocoStorage& collectedLocos);

    const Items& statisticsItems() const { return _statisticsItems; }

private:
    Items _statisticsItems;
};

} // namespace duzeva::game
