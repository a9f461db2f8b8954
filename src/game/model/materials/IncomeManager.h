#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class IMaterialsModel;
class ITimeService;

/// Counts the player's passengers up between the server's answers. Each step starts again from a base amount and its
/// time, so that fractions of a passenger are not lost.
class IncomeManager final : public virtual Object {
public:
    IncomeManager(IMaterialsModel* materialsModel, ITimeService* timeService);

    /// Also resets the base. The counting stops at the limit, rounded up to a whole passenger.
    void setSpeedAndLimit(double speedPerHour, double peopleLimit);
    /// Takes the present amount and time as the base.
    void updateLastPeopleCount();

    void startIncomeLoop();
    void destroy();

private:
    static constexpr int STEP_INTERVAL_MS = 3000;
    static constexpr double MILISECOND_TO_HOUR = 1.0 / 3'600'000;
    static constexpr int NO_TIMER = -1;

    void onIncomeTimer();
    double peopleAmount() const;

    Weak<IMaterialsModel> _materialsModel;
    Ref<ITimeService> _timeService;
    int _timerId = NO_TIMER;
    double _peopleLimit = 0;
    double _speedPerHour = 0;
    double _lastSpeedChange = 0;
    double _lastPeopleCount = 0;
};

} // namespace duzeva::game
