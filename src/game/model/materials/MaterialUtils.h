#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::game {

class IMaterialsModel;
class ITrain;
class MaterialsAndXpLoad;

/// Small sums over materials.
struct MaterialUtils {
    /// The step of a slider that picks an amount up to this maximum.
    static double getMaterialSliderStep(double maxAmount);

    /// Null when there are no loads.
    static Ref<MaterialsAndXpLoad> sumMaterialAndXpLoad(const std::vector<Ref<MaterialsAndXpLoad>>& loads);

    /// Whether the player can pay the train's dispatch tax.
    static bool hasEnoughtMaterials(const ITrain* train, const IMaterialsModel* materialsModel);
};

} // namespace duzeva::game
