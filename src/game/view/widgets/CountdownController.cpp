/*
 * Holds a display and a clock that do not know each other. `CountdownController` splits a number
 * of seconds into three pairs of digits and writes them with their units. `TimeCountdown` counts
 * down on the shared timer and calls its listeners, from where an owner can pass the new time on
 * to a display.
 */
#include "game/view/widgets/CountdownController.h"

#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/util/TimeFormatUtil.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/IView.h"

#include <algorithm>

namespace duzeva::game {

namespace {

std::string text(const char* key) {
    return StaticContext::getLocalization()->getString(key);
}

void write(ui::IHaveText* label, int number) {
    if (label) {
        label->setText(std::to_string(number));
    }
}

} // namespace

CountdownController::CountdownController(ui::IView* view, bool useDayTime)
    : lblH0(view->component<ui::IHaveText>("lblH0")),
      lblH1(view->component<ui::IHaveText>("lblH1")),
      lblM0(view->component<ui::IHaveText>("lblM0")),
      lblM1(view->component<ui::IHaveText>("lblM1")),
      lblS0(view->component<ui::IHaveText>("lblS0")),
      lblS1(view->component<ui::IHaveText>("lblS1")),
      lblTime1(view->component<ui::IHaveText>("lblTime1")),
      lblTime2(view->component<ui::IHaveText>("lblTime2")),
      lblTime3(view->component<ui::IHaveText>("lblTime3")),
      useDayTime(useDayTime) {}

void CountdownController::showTime(int timeInSeconds) {
    // A whole day still shows on the clock, as 24 hours.
    if (useDayTime && timeInSeconds > SECONDS_PER_DAY) {
        setCountdownToMinutesState(timeInSeconds);
    } else {
        setCountdownToSecondsState(timeInSeconds);
    }
}

void CountdownController::setCountdownToSecondsState(int timeInSeconds) {
    // A time below 0 shows as zeros. The array runs from the smallest unit up, with seconds at
    // index 0.
    TimeFormatUtil::formatTimeToArray(std::max(timeInSeconds, 0), timeNumber);
    writePairs(timeNumber[2], timeNumber[1], timeNumber[0]);
    writeUnits("TIME06", "TIME07", "TIME08");
}

void CountdownController::setCountdownToMinutesState(int timeInSeconds) {
    // The last argument asks for days too, which stand at index 3. Seconds are dropped: 90061
    // reads 01, 01, 01.
    TimeFormatUtil::formatTimeToArray(std::max(timeInSeconds, 0), timeNumber, true);
    writePairs(timeNumber[3], timeNumber[2], timeNumber[1]);
    writeUnits("TIME05", "TIME06", "TIME07");
}

void CountdownController::writePairs(int first, int second, int third) {
    // Each pair's first label takes all but the last digit, so 123 hours read 12 and 3.
    write(lblH1, first % 10);
    write(lblH0, first / 10);
    write(lblM1, second % 10);
    write(lblM0, second / 10);
    write(lblS1, third % 10);
    write(lblS0, third / 10);
}

void CountdownController::writeUnits(const char* first, const char* second, const char* third) {
    if (lblTime1) {
        lblTime1->setText(text(first));
    }
    if (lblTime2) {
        lblTime2->setText(text(second));
    }
    if (lblTime3) {
        lblTime3->setText(text(third));
    }
}

TimeCountdown::TimeCountdown(int seconds) : _seconds(seconds) {
    // The first tick comes before any listener can be added, so listeners first hear of the second
    // step.
    Timers::instance()->addEverySecond(bound(this, &TimeCountdown::onTick));
}

void TimeCountdown::onTick(double) {
    if (_disposed) {
        return;
    }
    --_seconds;
    // Goes through a copy, since a listener may add another or call `dispose`, which clears the
    // list. Listeners left in the copy are still called then.
    for (const auto& listener : std::vector(_listeners)) {
        listener();
    }
    // Checked after the listeners, so that they are told of 0 before the countdown stops.
    if (_seconds < 1) {
        dispose();
    }
}

void TimeCountdown::addOnTick(const Callback<>& listener) {
    if (!_disposed) {
        _listeners.push_back(listener);
    }
}

std::string TimeCountdown::getTimeStringDH() const {
    return TimeFormatUtil::formatLifeTime(_seconds, text("TIME01"), text("TIME02"), text("TIME03"));
}

void TimeCountdown::dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    // Must name the same object and method as the constructor did, for the timer to find the
    // entry.
    Timers::instance()->removeEverySecond(bound(this, &TimeCountdown::onTick));
    _listeners.clear();
}

} // namespace duzeva::game
