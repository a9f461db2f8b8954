#include "game/model/materials/IncomeManager.h"

#include "core/time/TimeUtils.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/ITimeService.h"
#include "game/model/materials/IMaterialsModel.h"
#include "runtime/Number.h"

namespace duzeva::game {

IncomeManager::IncomeManager(IMaterialsModel* materialsModel, ITimeService* timeService)
    : _materialsModel(materialsModel), _timeService(timeService) {}

void IncomeManager::setSpeedAndLimit(double speedPerHour, double peopleLimit) {
    updateLastPeopleCount();
    _peopleLimit = peopleLimit;
    _speedPerHour = speedPerHour;
}

void IncomeManager::updateLastPeopleCount() {
    _lastSpeedChange = _timeService->currentServerTime();
    _lastPeopleCount = peopleAmount();
}

void IncomeManager::startIncomeLoop() {
    core::TimeUtils::clearInterval(_timerId);
    _timerId = core::TimeUtils::setInterval(bound(this, &IncomeManager::onIncomeTimer), STEP_INTERVAL_MS);
}

void IncomeManager::destroy() {
    core::TimeUtils::clearInterval(std::exchange(_timerId, NO_TIMER));
}

void IncomeManager::onIncomeTimer() {
    const double amount = peopleAmount();
    if (amount >= _peopleLimit) {
        return;
    }
    // The order of the factors decides the rounding.
    const double hours = (_timeService->currentServerTime() - _lastSpeedChange) * MILISECOND_TO_HOUR;
    const int earned = floorToInt(_speedPerHour * hours);
    const double delta = earned - (amount - _lastPeopleCount);
    if (delta != 0) {
        _materialsModel->setPlayerMaterial(MaterialId::PEOPLE, amount + delta);
    }
}

double IncomeManager::peopleAmount() const {
    return _materialsModel->getMaterialAmount(ObjectType::PLAYER, MaterialId::PEOPLE);
}

} // namespace duzeva::game
