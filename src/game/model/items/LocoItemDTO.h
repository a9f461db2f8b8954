#pragma once

#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/TrainSetLabels.h"

namespace duzeva::game {

class LocomotiveDefinition;

/// A locomotive: power, dispatch tax and experience, and its train sets. Made for a locomotive definition only.
class LocoItemDTO final : public BaseItemDTO {
public:
    explicit LocoItemDTO(Definition* definition);

    const Ref<LocomotiveDefinition>& locoDefinition() const { return _locoDefinition; }
    int powerValue() const;
    int taxValue() const;
    int locoDispatchXP() const;

    /// The material in which the tax is paid.
    const std::string& taxMaterialId() const { return _taxMaterialId; }
    void setTaxMaterialId(std::string value) { _taxMaterialId = std::move(value); }

    void addTrainSetNameLocalized(const std::string& setName, int bonusPct) { _trainSets.add(setName, bonusPct); }
    const std::vector<std::string>& trainSetNamesLocalized() const { return _trainSets.labels(); }
    std::optional<std::string> getSetLabel(int index) const { return _trainSets.at(index); }

private:
    Ref<LocomotiveDefinition> _locoDefinition;
    std::string _taxMaterialId;
    TrainSetLabels _trainSets;
};

} // namespace duzeva::game
