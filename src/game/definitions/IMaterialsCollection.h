#pragma once

#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// A read-only view of some materials and their amounts: a price, a reward, a load or a balance.
class IMaterialsCollection : public virtual Object {
public:
    /// Counts ids whose amount is zero too.
    virtual int numMaterials() const = 0;

    /// 0 for a material that is not held.
    virtual double getMaterialAmount(const std::string& materialId) const = 0;

    /// The collection's own list, in its order. Copy it before changing the collection while walking it.
    virtual const std::vector<std::string>& getMaterialIds() const = 0;
};

} // namespace duzeva::game
