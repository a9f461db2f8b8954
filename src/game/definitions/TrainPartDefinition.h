#pragma once

#include "game/core/definitions/Definition.h"
#include "game/definitions/ISellableDefinition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace duzeva::game {

class TrainSetDefinition;

/// What locomotives and wagons have in common.
class TrainPartDefinition : public Definition, public ISellableDefinition {
public:
    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    Value getFilterData(const std::string& name) const override;

    /// Empty for a part of no era.
    const std::string& eraId() const { return *_eraId; }
    double sellPrice() const override { return _sellPrice; }
    /// The drawn length, in the station's world units.
    int width() const { return _width; }
    std::uint32_t turnDist() const { return _turnDist; }
    int offsetY() const { return _offsetY; }
    bool isSellable() const override { return _isSellable; }
    /// Names the part's graphics and its thumbnail.
    const std::string& contentId() const { return _contentId; }

    /// One of `RailType`.
    std::string railType() const;

    /// The sets that list this part, once for each time they do. The first counts as the part's own.
    std::vector<Ref<TrainSetDefinition>> trainSets() const;
    bool hasTrainSet() const { return !_trainSets.empty(); }
    void addTrainSetDefReference(TrainSetDefinition* trainSet);

private:
    // What a shop reads of every part it lists comes first, so that it mostly shares one cache line.
    const std::string* _eraId = &SharedTexts::EMPTY;
    std::vector<Weak<TrainSetDefinition>> _trainSets;
    double _sellPrice = 0;
    bool _isSellable = false;
    int _width = 0;
    std::uint32_t _turnDist = 0;
    int _offsetY = 0;
    std::string _contentId;
};

} // namespace duzeva::game
