#pragma once

#include "core/context/ICommand.h"
#include "game/core/IApplicationStage.h"

namespace duzeva::core {
class DispatcherEvent;
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::game {

/// Passes on what the native stage reports, as events of whichever game is running. It outlives them all, so a
/// context maps it as borrowed.
class ApplicationStage final : public IApplicationStage {
public:
    static void describe(ClassBuilder<ApplicationStage>& c);

    /// Makes the process's instance. The native stage must exist.
    static void initialize();
    /// Null before `initialize`.
    static Ref<IApplicationStage> instance();

    ApplicationStage();

    bool isActive() const override { return _activate; }
    core::Signal1<bool>& onActivateChange() override { return _onActivateChange; }
    std::int64_t lastActivateFrameTime() const override { return _lastActivateFrameTime; }
    std::int64_t lastDeactivateFrameTime() const override { return _lastDeactivateFrameTime; }

private:
    void onActiveChanged(bool active);
    void onExit();
    void onResize();
    void tellGame(core::DispatcherEvent* event);

    Weak<core::IApplicationContext> _context;
    bool _activate = true;
    std::int64_t _lastActivateFrameTime = 0;
    std::int64_t _lastDeactivateFrameTime = 0;
    core::Signal1<bool> _onActivateChange;
};

/// Runs when the window has been resized. The views listen to the native stage themselves, so nothing is left to do.
class ApplicationStageResizeCommand final : public core::ICommand {
public:
    void execute() override {}
};

} // namespace duzeva::game
