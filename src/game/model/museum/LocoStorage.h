#pragma once

#include "runtime/Object.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace duzeva::game {

class LocomotiveDefinition;

/// A collection of locomotives, listed by era and by how they can be won. Each list is in the order of addition.
class LocoStorage final : public virtual Object {
public:
    using Locos = std::vector<Ref<LocomotiveDefinition>>;

    LocoStorage();

    /// Does not check whether it is there already.
    void addLoco(LocomotiveDefinition* locomotive);
    void removeLoco(LocomotiveDefinition* locomotive);
    void clear();

    /// False for null.
    bool hasLoco(const LocomotiveDefinition* locomotive) const;

    /// Those of one era, or all of them when the id names no era.
    const Locos& getLocos(const std::string& eraId = {}) const;
    int count(const std::string& eraId = {}) const { return static_cast<int>(getLocos(eraId).size()); }
    const Locos& getAchievementRewardLocos() const { return _achievementReward; }
    const Locos& getSpecialOfferLocos() const { return _specialOffer; }

private:
    std::vector<Locos*> listsOf(const LocomotiveDefinition& locomotive);

    Locos _all;
    std::map<std::string, Locos> _byEra;
    Locos _achievementReward;
    Locos _specialOffer;
    std::set<std::string> _index;
};

/// Reads a collection from the server's text.
struct LocoStorageParser {
    /// Adds the locomotives of a comma-separated list of ids to the storage, or to a new one. Unknown ids are skipped.
    static Ref<LocoStorage> parse(const std::string& data, Ref<LocoStorage> storage = nullptr);
};

} // namespace duzeva::game
