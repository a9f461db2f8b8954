/*
 * Stores one owner's amounts and limits each to the cap from the game settings. Every write works
 * out the new cap level, stores the amount and then signals if the level rose.
 */
#include "game/model/materials/MaterialModel.h"

#include "core/util/ReflectUtil.h"
#include "game/core/StaticContext.h"
#include "game/definitions/data/ClientConfigStructure.h"
#include "game/model/settings/IGameSettingsDefinitions.h"

namespace duzeva::game {
namespace {

// Tests from the highest level down, so the first match wins. With a cap of 1000, 985 gives
// LEVEL3, 960 LEVEL2, 920 LEVEL1 and 500 LEVEL0.
MaterialMaximumCapLevel capLevelOf(double amount, double cap) {
    if (amount >= cap) {
        return MaterialMaximumCapLevel::LEVEL4;
    }
    if (amount >= cap * 0.98) {
        return MaterialMaximumCapLevel::LEVEL3;
    }
    if (amount >= cap * 0.95) {
        return MaterialMaximumCapLevel::LEVEL2;
    }
    return amount >= cap * 0.9 ? MaterialMaximumCapLevel::LEVEL1 : MaterialMaximumCapLevel::LEVEL0;
}

} // namespace

Ref<MaterialModel> MaterialModel::parseFromJSON(const ClientConfigStructure& config, const std::string& ownerId,
                                                const Value& data) {
    const auto balance = make<MaterialModel>(ownerId);
    for (const std::string& id : config.materialAll) {
        balance->setMaterial(id, data.has(id) ? core::ReflectUtil::getFloatField(data[id], "amount") : 0);
    }
    return balance;
}

void MaterialModel::setMaterial(const std::string& materialId, double amount) {
    const double cap = StaticContext::getGameSettingsDefinitions()->getSettingFloat(GameSettingId::MAXIMUM_MATERIAL);
    // A missing cap, or one of -1 or less, means no limit: the amount is stored as it is and no
    // level is noted.
    if (std::isnan(cap) || cap <= -1) {
        MaterialsCollection::setMaterial(materialId, amount);
        return;
    }
    const MaterialMaximumCapLevel level = capLevelOf(amount, cap);
    const MaterialMaximumCapLevel oldLevel = std::exchange(_materialMaxCap[materialId], level);
    MaterialsCollection::setMaterial(materialId, level.isMaximum() ? cap : amount);
    // A fall is silent, but climbing again after it signals again. One jump over several levels
    // signals once.
    if (oldLevel.value() < level.value()) {
        onMaximumCapReached.dispatch(this, materialId);
    }
}

MaterialMaximumCapLevel MaterialModel::getMaximumCapLevel(const std::string& materialId) const {
    const auto level = _materialMaxCap.find(materialId);
    return level == _materialMaxCap.end() ? MaterialMaximumCapLevel::LEVEL0 : level->second;
}

} // namespace duzeva::game
