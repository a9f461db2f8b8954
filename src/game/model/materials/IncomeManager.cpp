#include "game/model/materials/IncomeManager.h"

#include "core/time/TimeUtils.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/connection/ITimeService.h"
#include "game/model/materials/IMaterialsModel.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>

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
    // A step ends at the limit, as the server counts: one step after a long pause (a suspended machine, a window
    // left minimised) would otherwise add every passenger of that time, which the next login takes away again.
    const double counted = std::min(_lastPeopleCount + earned, std::ceil(_peopleLimit));
    const double delta = counted - amount;
    if (delta != 0) {
        _materialsModel->setPlayerMaterial(MaterialId::PEOPLE, amount + delta);
    }
}

double IncomeManager::peopleAmount() const {
    return _materialsModel->getMaterialAmount(ObjectType::PLAYER, MaterialId::PEOPLE);
}

} // namespace duzeva::game
