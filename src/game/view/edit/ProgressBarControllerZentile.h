#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class ICanHaveChildren;
class ProgressBar;
} // namespace duzeva::ui

namespace duzeva::zentile {
struct GRectangle;
}

namespace duzeva::game {

/// The small bar that fills above a station item while the player holds a finger on it. When it is full, it says so
/// once, after it has gone.
class ProgressBarControllerZentile final : public BaseViewController {
public:
    static void describe(ClassBuilder<ProgressBarControllerZentile>& c);

    /// A press shorter than this never shows the bar.
    static constexpr double SHOW_AFTER_MS = 80;

    void created() override;
    void destroy() override;

    /// Shows the bar above `position`, in the container's units, and counts down from `progressTime` milliseconds.
    void start(ui::ICanHaveChildren* container, const zentile::GRectangle& position, double progressTime);
    void stop();
    core::Signal0& finished() { return _finished; }

    bool isRunning() const { return _running; }
    const Ref<ui::ProgressBar>& progressBar() const { return pbarEdit; }

private:
    void onFrame();

    Ref<ui::ProgressBar> pbarEdit;
    double _progressTime = 0;
    double _remainingTime = 0;
    core::Signal0 _finished;
    double _lastFrameTime = 0;
    double _positionOffsetY = 0;
    double _minY = 0;
    bool _running = false;
};

} // namespace duzeva::game
