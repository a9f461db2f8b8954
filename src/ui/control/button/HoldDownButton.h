#pragma once

#include "ui/control/button/Button.h"

namespace duzeva::ui {

/// One step in the pace of a `HoldDownButton`.
class TriggerTime final : public virtual Object {
public:
    static void describe(ClassBuilder<TriggerTime>& c);

    /// The wait before the step fires.
    int ms = 0;
    /// Whether it goes on firing, in place of handing over to the next step.
    bool repeat = false;
};

/// A button that keeps triggering while it is held, at the pace of a list of steps. Without steps it triggers once, on
/// the press.
class HoldDownButton : public Button {
public:
    explicit HoldDownButton(UIFactory* factory);

    static void describe(ClassBuilder<HoldDownButton>& c);

    UISignal0& onTriggered() override { return _onTriggered; }

    const std::vector<Ref<TriggerTime>>& triggerTimes() const { return _triggerTimes; }
    /// Other steps end a hold in progress.
    void setTriggerTimes(const std::vector<Ref<TriggerTime>>& steps);

    void dispose() override;

private:
    void startHold();
    void updateTime();
    void stopHold();

    std::vector<Ref<TriggerTime>> _triggerTimes;
    std::size_t _currentTriggerIdx = 0;
    /// The UI time at which the last trigger was due; nothing while the button is not held.
    std::optional<int> _lastTime;
    UISignal0 _onTriggered;
};

/// Shows a new random number on every trigger, for trying a pace out.
class TestHoldDownButton final : public HoldDownButton {
public:
    explicit TestHoldDownButton(UIFactory* factory);

private:
    void changeText();
};

} // namespace duzeva::ui
