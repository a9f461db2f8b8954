#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class LocomotiveDefinition;
class TrainPartDefinition;

/// One locomotive or wagon of the player's storage as the train yard lists it. Only locomotive entries answer `tax`,
/// and only wagon entries `wagonType`, `bonus` and `totalBonus`: callers look at the object type first.
class IStorageItemDTO : public virtual Object {
public:
    virtual std::string objectTypeId() const = 0;
    virtual std::string defId() const = 0;
    virtual std::string wagonType() const = 0;
    virtual int tax() const = 0;
    virtual int bonus() const = 0;
    virtual int totalBonus() const = 0;
    /// Null for a wagon.
    virtual LocomotiveDefinition* locoDef() const = 0;
    /// The entry's locomotive or wagon; null when the entry has no definition.
    virtual TrainPartDefinition* trainPartDef() const = 0;
};

} // namespace duzeva::game
