#pragma once

#include "game/definitions/MaterialsCollection.h"
#include "runtime/Value.h"

namespace duzeva::game {

/// What a train carries, earns or has room for: materials, experience and whistles. A load never changes.
class MaterialsAndXpLoad : public IMaterialsCollection {
public:
    static Ref<MaterialsAndXpLoad> createWithOneMaterial(const std::string& materialId, double amount, double xp = 0);

    /// Reads the server's text of a load, such as "1,100,5,20,xp,25,wstl,1".
    static Ref<MaterialsAndXpLoad> parseRawLoadObject(const std::string& data);

    /// The one shared load that holds nothing.
    static Ref<MaterialsAndXpLoad> emptyLoad();

    /// Takes `materials` over, which may be null and must not be changed afterwards.
    MaterialsAndXpLoad(Ref<MaterialsCollection> materials, double xp, double whistles = 0);

    double xp() const { return _xp; }
    double whistles() const { return _whistles; }

    int numMaterials() const override;
    double getMaterialAmount(const std::string& materialId) const override;
    const std::vector<std::string>& getMaterialIds() const override;

    /// True without experience, whistles and any amount above zero.
    bool isEmpty() const { return _isEmpty; }

    /// The copy is a plain load, whatever this one is.
    Ref<MaterialsAndXpLoad> cloneLoad() const;

    /// The load as a task's parameter: a map without the zero values.
    Value getLoadDynamicMap() const;

    std::string toString() const override;

private:
    Ref<MaterialsCollection> _materials;
    double _xp;
    double _whistles;
    bool _isEmpty;
};

/// A load with a collection of its own: the form in which the calculators hand out profits and capacities.
class TrainLoad final : public MaterialsAndXpLoad {
public:
    explicit TrainLoad(const MaterialsAndXpLoad* source);
};

} // namespace duzeva::game
