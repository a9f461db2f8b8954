/*
 * Keeps the balances of all owners, checks and applies changes to them, and announces the result
 * to the application context. Most relative changes go through one helper, which also moves the
 * passenger income's base when passengers change. The balances are loaded first and the income is
 * started after them, because its base is the player's present passenger count. Around a server
 * request, the count is saved first and reconciled with the answer afterwards.
 */
#include "game/model/materials/MaterialsModel.h"

#include "core/context/IApplicationContext.h"
#include "core/net/AbstractError.h"
#include "core/util/ReflectUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/data/ClientConfigStructure.h"
#include "game/model/materials/IncomeManager.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/materials/MaterialModel.h"
#include "game/model/player/IPlayerModel.h"
#include "runtime/Number.h"
#include "runtime/Sort.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

namespace {

Ref<ClientConfigStructure> clientConfig() {
    return cast<ClientConfigStructure>(StaticContext::getStaticDataDatabase()->getObject(
        StaticObjectType::CLIENT_CONFIG, StaticObjectId::CLIENT_CONFIG));
}

[[noreturn]] void fail(const std::string& message) {
    throw core::ThrownError(core::AbstractError::m(message));
}

} // namespace

void MaterialsModel::describe(ClassBuilder<MaterialsModel>& c) {
    c.inject(&MaterialsModel::_timeService)
        .inject(&MaterialsModel::_definitionsDatabase)
        .inject(&MaterialsModel::_playerModel)
        .inject(&MaterialsModel::_context)
        .preDestroy(&MaterialsModel::destroy);
}

// Listens to the player's balance alone, so the cap levels of contractors raise no event. The
// player gets an empty balance if the data has none.
void MaterialsModel::initialize(const Value& data) {
    // Collections handed out before this call are no longer the live balances.
    _materialsByOwner.clear();
    for (const std::string& ownerId : ReflectUtil::getFields(data)) {
        _materialsByOwner[ownerId] =
            MaterialModel::parseFromJSON(*clientConfig(), ownerId, ReflectUtil::getObjectField(data, ownerId));
    }
    // Only now, so that the levels which the player starts with raise no warning.
    getMaterialModel(ObjectType::PLAYER)->onMaximumCapReached.add(bound(this, &MaterialsModel::onMaximumCapReached));
}

void MaterialsModel::initializeIncome(const Value& data) {
    const double speedPerHour = ReflectUtil::getFloatField(data, "speed_per_hour");
    const double peopleLimit = ReflectUtil::getFloatField(data, "people_max_limit");
    _incomeManager = make<IncomeManager>(this, _timeService);
    // Also takes the player's present passengers and the server time as the base to count from.
    _incomeManager->setSpeedAndLimit(speedPerHour, peopleLimit);
    _incomeManager->startIncomeLoop();
}

void MaterialsModel::destroy() {
    if (_incomeManager) {
        // The field is emptied first, so a second call does nothing.
        std::exchange(_incomeManager, nullptr)->destroy();
    }
}

Ref<MaterialModel> MaterialsModel::getMaterialModel(const std::string& ownerId) const {
    // The reference points into the map, so a balance made here is kept for the next call. An
    // unknown owner thus reads as empty and never as null.
    Ref<MaterialModel>& balance = _materialsByOwner[ownerId];
    if (!balance) {
        balance = make<MaterialModel>(ownerId);
    }
    return balance;
}

double MaterialsModel::getMaterialAmount(const std::string& ownerId, const std::string& materialId) const {
    return getMaterialModel(ownerId)->getMaterialAmount(materialId);
}

// A price of 500 against a stock of 320 gives 180 for that material. Materials that the owner has
// enough of are left out.
Ref<IMaterialsCollection> MaterialsModel::getMissingMaterials(const std::string& ownerId,
                                                              const IMaterialsCollection* price) const {
    const auto missing = make<MaterialsCollection>();
    for (const std::string& id : price->getMaterialIds()) {
        const double lack = price->getMaterialAmount(id) - getMaterialAmount(ownerId, id);
        if (lack > 0) {
            missing->setMaterial(id, lack);
        }
    }
    return missing->isEmpty() ? nullptr : missing;
}

Ref<IMaterialsCollection> MaterialsModel::getMaterialCollection(const std::string& ownerId) const {
    return getMaterialModel(ownerId);
}

MaterialMaximumCapLevel MaterialsModel::getMaterialMaximumCapLevel(const std::string& ownerId,
                                                                   const std::string& materialId) const {
    return getMaterialModel(ownerId)->getMaximumCapLevel(materialId);
}

StringMap<MaterialMaximumCapLevel>
MaterialsModel::getAllMaterialsMaximumCapLevel(const std::string& ownerId,
                                               const std::vector<std::string>& exceptIds) const {
    const auto config = clientConfig();
    StringMap<MaterialMaximumCapLevel> levels;
    // Goes by the configured materials rather than the owner's, so one that the owner never had is
    // listed as LEVEL0.
    for (const std::string& id : config->materialAll) {
        if (std::ranges::count(exceptIds, id) == 0) {
            levels.set(id, getMaterialMaximumCapLevel(ownerId, id));
        }
    }
    return levels;
}

// Leaves the income base alone, because the income timer writes through here. At 1000 an hour, 6
// seconds earn 1.67 passengers and 1 is added; a new base at that point would lose the 0.67.
void MaterialsModel::setPlayerMaterial(const std::string& materialId, double amount) {
    getMaterialModel(ObjectType::PLAYER)->setMaterial(materialId, amount);
    dispatchUpdated();
}

void MaterialsModel::addMaterial(const std::string& ownerId, const std::string& materialId, double amount) {
    if (amount == 0) {
        return;
    }
    if (materialId == MaterialId::GEM && ownerId != ObjectType::PLAYER) {
        fail("GEMs can have only player! ownerId:" + ownerId);
    }
    changeBy(ownerId, materialId, amount);
    dispatchUpdated();
}

void MaterialsModel::addMaterials(const std::string& ownerId, const IMaterialsCollection* materials) {
    getMaterialModel(ownerId)->addMaterials(materials);
    // This way does not pass through `changeBy`, so the base is reset here. Otherwise, with a base
    // of 100 and 20 added, the next step below the limit would set the count back to 100 plus the
    // earnings.
    if (materials && materials->getMaterialAmount(MaterialId::PEOPLE) > 0) {
        resetIncomeBase();
    }
    dispatchUpdated();
}

void MaterialsModel::removeMaterials(const std::string& ownerId, const IMaterialsCollection* materials) {
    // The whole price is checked before anything is taken, so a failure leaves the balance as it
    // was. The message names just the first missing material.
    if (const auto missing = getMissingMaterials(ownerId, materials)) {
        fail(
            fmt::format("Not enought material! materialId: {} ownerId:{}", missing->getMaterialIds().front(), ownerId));
    }
    for (const std::string& id : materials->getMaterialIds()) {
        changeBy(ownerId, id, -materials->getMaterialAmount(id));
    }
    dispatchUpdated();
}

void MaterialsModel::sellPlayerMaterial(const std::string& materialId, double amount) {
    const double owned = getMaterialAmount(ObjectType::PLAYER, materialId);
    if (owned < amount) {
        fail(fmt::format("Not enough material to sell:{} [{}]", numberToText(owned), numberToText(amount)));
    }
    // The material must have a definition. A price of 3 and an amount of 40 give 120 gold, and
    // whatever exceeds the gold cap is lost.
    const double gold = _definitionsDatabase->get<MaterialDefinition>(materialId)->price() * amount;
    changeBy(ObjectType::PLAYER, materialId, -amount);
    changeBy(ObjectType::PLAYER, MaterialId::GOLD, gold);
    dispatchUpdated();
}

// Announces nothing itself, so that callers can make several changes and send one update.
void MaterialsModel::changeBy(const std::string& ownerId, const std::string& materialId, double delta) {
    const auto balance = getMaterialModel(ownerId);
    balance->setMaterial(materialId, balance->getMaterialAmount(materialId) + delta);
    if (materialId == MaterialId::PEOPLE) {
        // Comes after the new amount is stored, since the income manager reads its base back from
        // this model.
        resetIncomeBase();
    }
}

void MaterialsModel::resetIncomeBase() {
    // There is no manager before the income is initialized or after `destroy`.
    if (_incomeManager) {
        _incomeManager->updateLastPeopleCount();
    }
}

void MaterialsModel::savePeopleAmountBeforeSync() {
    _peopleAmountBeforeSync = getMaterialAmount(ObjectType::PLAYER, MaterialId::PEOPLE);
}

void MaterialsModel::updatePeopleIncome(double peopleAmount, double peopleMaxLimit, double speedPerHour) {
    // What the client had too many of when the request left. With 200 saved, 190 from the server
    // and 205 now, the excess is 10 and the new count 195, which keeps the 5 earned meanwhile. The
    // amount must have been saved for this request, or the difference is wrong.
    const double excess = _peopleAmountBeforeSync - peopleAmount;
    if (excess != 0) {
        setPlayerMaterial(MaterialId::PEOPLE, getMaterialAmount(ObjectType::PLAYER, MaterialId::PEOPLE) - excess);
    }
    // Must follow the correction, because it takes the corrected count as the new base. The income
    // must have been initialized by now.
    _incomeManager->setSpeedAndLimit(speedPerHour, peopleMaxLimit);
}

std::vector<Ref<MaterialDefinition>> MaterialsModel::getActiveEventMaterialDefs() const {
    auto materials = _definitionsDatabase->getAll<MaterialDefinition>();
    std::erase_if(materials, [this](const auto& material) {
        return !material->isEvent() || !material->isActive() || material->level() > _playerModel->getLevel();
    });
    // Materials that end at the same time keep their order from the database.
    stableSort(materials, [](const auto& a, const auto& b) { return a->endTime() < b->endTime(); });
    return materials;
}

bool MaterialsModel::hasGemOrEventMaterial(const std::vector<std::string>& materialIds) const {
    return std::ranges::any_of(materialIds, [this](const std::string& id) { return isGemsOrEventMaterial(id); });
}

bool MaterialsModel::isGemsOrEventMaterial(const std::string& materialId) const {
    if (materialId == MaterialId::GEM) {
        return true;
    }
    const auto material = _definitionsDatabase->get<MaterialDefinition>(materialId);
    // An id without a definition counts as neither.
    return material && material->isEvent();
}

// Runs while the amount is being set, so this event goes out before the update event of the same
// change. It comes with any rise in level, thus already from 90% of the cap.
void MaterialsModel::onMaximumCapReached(MaterialModel* balance, std::string materialId) {
    _context->dispatch(make<MaterialLimitEvent>(MaterialLimitEvent::MATERIAL_MAXIMUM_CAP_REACHED, balance->ownerId(),
                                                std::move(materialId)));
}

void MaterialsModel::dispatchUpdated() {
    _context->dispatch(make<MaterialsModelEvent>(MaterialsModelEvent::MATERIALS_UPDATED));
}

} // namespace duzeva::game
