#pragma once

#include "game/model/items/BaseItemDTO.h"

namespace duzeva::game {

class FlagDefinition;

/// A station flag and its boosts. Made for a flag definition only.
class FlagItemDTO final : public BaseItemDTO {
public:
    explicit FlagItemDTO(Definition* definition);

    const Ref<FlagDefinition>& flagDefinition() const { return _flagDefinition; }
    /// The income boost, in percent.
    int peopleBoostPct() const;
    int capacityIncrease() const;
    int lifeTime() const;

private:
    Ref<FlagDefinition> _flagDefinition;
};

} // namespace duzeva::game
