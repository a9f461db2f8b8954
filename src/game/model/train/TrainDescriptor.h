#pragma once

#include "game/definitions/ITrain.h"

namespace duzeva::game {

/// The make-up of a train without any state: what the construction yard builds and the calculators preview.
class TrainDescriptor final : public ITrain {
public:
    static Ref<TrainDescriptor> initBy(const ITrain* train);
    static Ref<TrainDescriptor> initByLocoAndWagons(Ref<LocomotiveDefinition> locoDef,
                                                    std::vector<Ref<WagonDefinition>> wagonDefs);

    int numWagons() const override { return static_cast<int>(_wagons.size()); }
    int dispatchTax() const override;
    std::string chargeMaterialId() const override;
    Ref<LocomotiveDefinition> getLocoDefinition() const override { return _locoDef; }

    /// Null beyond the last wagon.
    Ref<WagonDefinition> getWagonDefinition(int index) const override;

private:
    Ref<LocomotiveDefinition> _locoDef;
    std::vector<Ref<WagonDefinition>> _wagons;
};

} // namespace duzeva::game
