#pragma once

#include "runtime/Object.h"
#include "runtime/Ref.h"

#include <string>

namespace duzeva::game {

class LocomotiveDefinition;
class WagonDefinition;

/// The make-up of a train: a locomotive and the wagons behind it.
class ITrain : public virtual Object {
public:
    virtual int numWagons() const = 0;

    /// What a dispatch costs, in the material `chargeMaterialId`.
    virtual int dispatchTax() const = 0;
    virtual std::string chargeMaterialId() const = 0;

    virtual Ref<LocomotiveDefinition> getLocoDefinition() const = 0;

    /// Wagon 0 is the one next to the locomotive.
    virtual Ref<WagonDefinition> getWagonDefinition(int index) const = 0;
};

} // namespace duzeva::game
