#pragma once

#include "game/definitions/filter/FilterItem.h"

namespace duzeva::game {

class TrainSetDefinition;

/// The wagons of one train set, as a filter of the yard's storage list. It never matches a locomotive.
class TrainSetFilter final : public FilterItem {
public:
    static constexpr const char* ID = "train_set_filter";

    explicit TrainSetFilter(Ref<TrainSetDefinition> trainSetDefinition);

    bool matchDefinition(const Definition* definition) const override;

private:
    Ref<TrainSetDefinition> _trainSetDefinition;
};

} // namespace duzeva::game
