#pragma once

#include "game/definitions/IMaterialsCollection.h"
#include "runtime/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

/// Material ids with their amounts, in the order in which they were first added. Amounts may be zero or negative.
class MaterialsCollection : public IMaterialsCollection {
public:
    static Ref<MaterialsCollection> initBy(const IMaterialsCollection* source);
    static Ref<MaterialsCollection> createWithOneMaterial(const std::string& materialId, double amount);

    /// For each material of `a`: its amount times `priceMultiplier`, less the amount in `b`, rounded up. Empty when
    /// either is null.
    static Ref<MaterialsCollection> calculateDifference(const IMaterialsCollection* a, const IMaterialsCollection* b,
                                                        double priceMultiplier);

    int numMaterials() const override { return static_cast<int>(_materialIds.size()); }
    double getMaterialAmount(const std::string& materialId) const override;
    const std::vector<std::string>& getMaterialIds() const override { return _materialIds; }

    /// Adds through `setMaterial`, so a subclass's limits apply. Null adds nothing.
    virtual void addMaterials(const IMaterialsCollection* materials);

    /// Adds straight to the stored amount, past a subclass's `setMaterial`.
    virtual void addMaterial(const std::string& materialId, double amount);

    /// NaN removes the material.
    virtual void setMaterial(const std::string& materialId, double amount);

    /// True when no amount is above zero.
    bool isEmpty() const;

    /// The copy is a plain collection, whatever this one is.
    Ref<MaterialsCollection> clone() const;

    std::string toString() const override;

private:
    std::optional<std::size_t> indexOf(const std::string& materialId) const;

    std::vector<std::string> _materialIds;
    std::vector<double> _amounts;
};

} // namespace duzeva::game
