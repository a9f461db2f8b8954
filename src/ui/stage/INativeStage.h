#pragma once

#include "core/signals/Signal.h"

#include <string>

namespace duzeva::ui {

/// The platform's window: its size and orientation, and what the platform reports about it.
class INativeStage : public virtual Object {
public:
    // The two ways to hold a device in landscape
    static constexpr const char* ORIENTATION_RIGHT_SIDE_UP = "RIGHT";
    static constexpr const char* ORIENTATION_LEFT_SIDE_UP = "LEFT";

    /// In pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual const std::string& orientation() const = 0;

    /// Whether this platform lets the application close itself.
    virtual bool canBeClosed() const = 0;
    /// Returns whether the application is now closing.
    virtual bool closeApplication() = 0;

    /// The new width and height. The engine already draws at that size.
    core::Signal2<int, int> onResize;
    core::Signal1<const Value&> onUncaughtError;
    /// Carries a function that suppresses the platform's own reaction to the key.
    core::Signal1<Callback<>> onBackButtonDown;
    core::Signal1<std::string> onOrientationChanged;
    /// False when the application goes to the background, and true when it returns.
    core::Signal1<bool> onActiveChanged;
    core::Signal0 onExit;
};

/// Holds the one stage of the process.
class NativeStageWrapper {
public:
    /// Null until the platform has made its stage.
    static Ref<INativeStage> instance() { return _stage; }

    static Ref<INativeStage> setInstance(Ref<INativeStage> stage) {
        _stage = std::move(stage);
        return _stage;
    }

private:
    static inline Ref<INativeStage> _stage;
};

} // namespace duzeva::ui
