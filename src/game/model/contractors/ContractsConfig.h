#pragma once

#include "game/model/gui/IViewData.h"

#include <string>

namespace duzeva::game {

/// What the contracts screen opens with.
class ContractsConfig final : public IViewData {
public:
    ContractsConfig(bool isFromPlayerStation, std::string contractorId)
        : isFromPlayerStation(isFromPlayerStation), contractorId(std::move(contractorId)) {}

    bool isFromPlayerStation;
    /// The contractor to select, if any.
    std::string contractorId;
};

} // namespace duzeva::game
