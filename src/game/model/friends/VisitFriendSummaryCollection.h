#pragma once

#include "game/definitions/MaterialsCollection.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// What a visit to a friend can bring: materials, and the locomotives of the friend's visiting trains.
class VisitFriendSummaryCollection final : public MaterialsCollection {
public:
    const std::vector<std::string>& npcLocoDefIds() const { return _npcLocoDefIds; }
    void setNpcLocoDefIds(std::vector<std::string> ids) { _npcLocoDefIds = std::move(ids); }

private:
    std::vector<std::string> _npcLocoDefIds;
};

} // namespace duzeva::game
