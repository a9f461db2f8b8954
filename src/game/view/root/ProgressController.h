#pragma once

#include "game/view/root/RootViewController.h"
#include "ui/base/ControlInterfaces.h"

#include <vector>

namespace duzeva::game {

/// The loading screen: a bar, a light for each of the start-up's first steps, and tips to read meanwhile.
class ProgressController final : public RootViewController {
public:
    // How long a tip stays, in milliseconds
    static constexpr int SHOW_NEW_TIP_BASE_TIME = 1000;
    static constexpr int SHOW_NEW_TIP_TIME_PER_CHARACTER = 84;

    static void describe(ClassBuilder<ProgressController>& c);

    void created() override;
    void init() override { showTip(); }
    void deinit() override { unscheduleNextTip(); }
    void updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) override;

    void showProgress(double currentValue, double maxValue);

private:
    static constexpr int NO_TIMER = -1;

    void showTip();
    void scheduleNextTip(int delayMs);
    void unscheduleNextTip();

    Ref<ui::IHaveProgress> pbProgress;
    Ref<ui::IHaveText> lblMessage;

    /// By the steps of `InitSequenceContext`.
    std::vector<Ref<ui::ICanBeSelected>> _toggleButtons;
    int _showNewTipTimerId = NO_TIMER;
};

} // namespace duzeva::game
