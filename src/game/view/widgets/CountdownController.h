#pragma once

#include "runtime/Callback.h"

#include <vector>

namespace duzeva::ui {
class IHaveText;
class IView;
} // namespace duzeva::ui

namespace duzeva::game {

/// Writes a remaining time into a view as three pairs of digits, each with its unit: hours, minutes and seconds, or
/// days, hours and minutes. It does not tick: its owner calls it, once a second as a rule. Any of the labels may be
/// missing from the view.
class CountdownController final : public virtual Object {
public:
    static constexpr int SECONDS_PER_DAY = 86400;

    /// With `useDayTime`, a time of more than a day shows as days, hours and minutes.
    explicit CountdownController(ui::IView* view, bool useDayTime = false);

    void showTime(int timeInSeconds);
    /// Hours, minutes and seconds; the hours do not wrap.
    void setCountdownToSecondsState(int timeInSeconds);
    /// Days, hours and minutes.
    void setCountdownToMinutesState(int timeInSeconds);

private:
    void writePairs(int first, int second, int third);
    void writeUnits(const char* first, const char* second, const char* third);

    Ref<ui::IHaveText> lblH0, lblH1, lblM0, lblM1, lblS0, lblS1;
    Ref<ui::IHaveText> lblTime1, lblTime2, lblTime3;
    std::vector<int> timeNumber;
    bool useDayTime;
};

/// A countdown of whole seconds on the shared once-a-second tick, which tells its listeners of each step. It stops
/// by itself at 0. Its first second goes at once: one made with 10 holds 9 when its constructor returns.
class TimeCountdown final : public virtual Object {
public:
    explicit TimeCountdown(int seconds);

    int seconds() const { return _seconds; }
    bool isDisposed() const { return _disposed; }
    /// Ignored once the countdown has stopped.
    void addOnTick(const Callback<>& listener);
    /// The time left as a short text: "1d 1h", "1h 0m", "59m". Also after the end.
    std::string getTimeStringDH() const;
    void dispose();

private:
    void onTick(double delta);

    int _seconds;
    bool _disposed = false;
    std::vector<Callback<>> _listeners;
};

} // namespace duzeva::game
