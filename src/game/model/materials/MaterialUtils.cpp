/*
 * Helps with picking, adding up and checking amounts of materials, without keeping any state.
 */
#include "game/model/materials/MaterialUtils.h"

#include "game/core/ObjectType.h"
#include "game/definitions/ITrain.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"

namespace duzeva::game {

// Each bound belongs to the coarser step: 99 gives 1, 100 gives 10, 10,000 gives 100 and 100,000
// gives 1000.
double MaterialUtils::getMaterialSliderStep(double maxAmount) {
    if (maxAmount < 100) {
        return 1;
    }
    if (maxAmount < 10'000) {
        return 10;
    }
    return maxAmount < 100'000 ? 100 : 1000;
}

Ref<MaterialsAndXpLoad> MaterialUtils::sumMaterialAndXpLoad(const std::vector<Ref<MaterialsAndXpLoad>>& loads) {
    if (loads.empty()) {
        return nullptr;
    }
    // The sum goes into a new collection, so the loads themselves are not added to.
    const auto materials = make<MaterialsCollection>();
    double xp = 0;
    double whistles = 0;
    for (const auto& load : loads) {
        materials->addMaterials(load);
        xp += load->xp();
        whistles += load->whistles();
    }
    return make<MaterialsAndXpLoad>(materials, xp, whistles);
}

bool MaterialUtils::hasEnoughtMaterials(const ITrain* train, const IMaterialsModel* materialsModel) {
    // Owning exactly the tax is enough.
    return materialsModel->getMaterialAmount(ObjectType::PLAYER, train->chargeMaterialId()) >= train->dispatchTax();
}

} // namespace duzeva::game
