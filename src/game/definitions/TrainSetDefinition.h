#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/ITrain.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// A locomotive and a fixed row of wagons that earn a bonus together. It also serves as a ready-made train.
class TrainSetDefinition final : public Definition, public ITrain {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::TRAIN_SET;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& locomotiveDefId() const { return _locomotiveDefId; }
    /// In percent.
    int bonus() const { return _bonus; }
    /// The wagon ids as the table gives them, known or not.
    const std::vector<std::string>& wagons() const { return _wagons; }

    /// The wagons that have a record, in the order of the train.
    std::vector<Ref<WagonDefinition>> wagonsDefs() const;

    int numWagons() const override { return static_cast<int>(_wagonsDefs.size()); }
    int dispatchTax() const override;
    std::string chargeMaterialId() const override;
    Ref<LocomotiveDefinition> getLocoDefinition() const override;
    Ref<WagonDefinition> getWagonDefinition(int index) const override;

    void addWagonDefReference(WagonDefinition* wagon);
    void setLocomotiveDefReference(LocomotiveDefinition* locomotive);

private:
    std::string _locomotiveDefId;
    int _bonus = 0;
    std::vector<std::string> _wagons;
    Weak<LocomotiveDefinition> _locoDef;
    std::vector<Weak<WagonDefinition>> _wagonsDefs;
};

} // namespace duzeva::game
