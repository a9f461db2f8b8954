#pragma once

#include "game/app/stage/NativeStage.h"
#include "host/Component.h"
#include "host/System.h"

namespace duzeva::platform {

/// The host's window as the game's stage. It adds itself to the frame loop, to hear of the window being closed.
class HostNativeStage final : public game::NativeStage, public host::Component {
public:
    /// The engine must be running.
    explicit HostNativeStage(Object* native) : NativeStage(native) {}

    // For the root component. These do nothing until there is a stage.

    static void OnEscapeKeyDown();
    static void OnApplicationPauseChanged(bool paused);
    static void OnUncaughtException(const std::string& message, const std::string& stackTrace);

    bool canBeClosed() const override;
    bool closeApplication() override;
    void onQuit() override { onExit.dispatch(); }

private:
    void onConstructed() override;
    void onResizeChecker();
    void onHostResize();
    void onOrientationChange();

    static inline Weak<HostNativeStage> _instance;

    host::DeviceOrientation _nativeOrientation = host::DeviceOrientation::Unknown;
};

} // namespace duzeva::platform
