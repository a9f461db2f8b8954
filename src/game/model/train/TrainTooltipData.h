#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class MaterialsAndXpLoad;

/// What the profit bubble over a train shows.
class TrainTooltipData final : public Object {
public:
    // Profit types, which choose the look of the bubble
    static constexpr int TYPE_DEFAULT = 0;
    static constexpr int TYPE_TOTAL = 1;
    static constexpr int TYPE_IT = 2;
    static constexpr int TYPE_MUSEUM = 3;
    static constexpr int TYPE_DISPATCH_COST = 4;
    static constexpr int TYPE_RESEND = 5;
    static constexpr int TYPE_RESEND_WARNING = 6;

    TrainTooltipData(int profitType, Ref<MaterialsAndXpLoad> profit, bool isSet, int eraLevel,
                     std::string friendName = {})
        : profitType(profitType),
          profit(std::move(profit)),
          isSet(isSet),
          eraLevel(eraLevel),
          friendName(std::move(friendName)) {}

    int profitType;
    Ref<MaterialsAndXpLoad> profit;
    /// The train is a complete set.
    bool isSet;
    int eraLevel;
    /// Who sent the train, if it is an international one.
    std::string friendName;
};

} // namespace duzeva::game
