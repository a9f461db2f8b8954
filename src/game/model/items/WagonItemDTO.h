#pragma once

#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/TrainSetLabels.h"

namespace duzeva::game {

class WagonDefinition;

/// A wagon: its bonus and its train sets. Made for a wagon definition only.
class WagonItemDTO final : public BaseItemDTO {
public:
    explicit WagonItemDTO(Definition* definition);

    const Ref<WagonDefinition>& wagonDefinition() const { return _wagonDefinition; }
    /// The wagon's bonus in percent, which the cards show by wagon type.
    int capacity() const;
    bool hasTrainSet() const;

    void addTrainSetNameLocalized(const std::string& setName, int bonusPct) { _trainSets.add(setName, bonusPct); }
    const std::vector<std::string>& trainSetNamesLocalized() const { return _trainSets.labels(); }
    std::optional<std::string> getSetLabel(int index) const { return _trainSets.at(index); }

private:
    Ref<WagonDefinition> _wagonDefinition;
    TrainSetLabels _trainSets;
};

} // namespace duzeva::game
