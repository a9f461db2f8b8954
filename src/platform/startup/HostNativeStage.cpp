/*
 * Presents the host's window as a stage by polling size and orientation before each render and
 * passing on changes. Static entry points forward the back key, pauses and uncaught errors to the
 * current stage through a weak reference, so they do nothing before it is constructed or after it
 * is gone.
 */
#include "platform/startup/HostNativeStage.h"

#include "core/net/AbstractError.h"
#include "core/platform/Capabilities.h"
#include "host/FrameLoop.h"
#include "host/Window.h"
#include "zentile2d/Zentile2D.h"

namespace duzeva::platform {

using host::DeviceOrientation;

void HostNativeStage::onConstructed() {
    _nativeOrientation = host::system().facts().orientation;
    if (_nativeOrientation == DeviceOrientation::LandscapeRight) {
        _orientation = ORIENTATION_LEFT_SIDE_UP;
    }
    // Records the size before the checker is connected; otherwise the first check could take the
    // starting size for a change.
    onHostResize();
    zentile::Zentile2D::getInstance()->onPreRender.add(bound(this, &HostNativeStage::onResizeChecker));
    host::loop().add(this);
    _instance = this;
}

void HostNativeStage::OnEscapeKeyDown() {
    if (_instance) {
        // The host has no reaction of its own to suppress.
        _instance->onBackButtonDown.dispatch(unowned([] {}));
    }
}

void HostNativeStage::OnApplicationPauseChanged(bool paused) {
    if (_instance) {
        _instance->onActiveChanged.dispatch(!paused);
    }
}

void HostNativeStage::OnUncaughtException(const std::string& message, const std::string& stackTrace) {
    if (_instance) {
        _instance->onUncaughtError.dispatch(core::AbstractError::create("0", message, stackTrace));
    }
}

bool HostNativeStage::canBeClosed() const {
    return core::Capabilities::instance()->isAndroid();
}

bool HostNativeStage::closeApplication() {
    // Outside Android the request is refused with false, and the loop keeps running.
    if (!canBeClosed()) {
        return false;
    }
    host::loop().quit();
    return true;
}

void HostNativeStage::onResizeChecker() {
    if (host::window().width() != _width || host::window().height() != _height) {
        onHostResize();
    }
    if (host::system().facts().orientation != _nativeOrientation) {
        onOrientationChange();
    }
}

void HostNativeStage::onHostResize() {
    // The size is stored before `onStageResize`, and this also stops the checker from reporting
    // the same change on every render.
    _width = host::window().width();
    _height = host::window().height();
    onStageResize();
}

void HostNativeStage::onOrientationChange() {
    // Stored even when the new value is neither landscape, or the checker would come back here on
    // every render.
    _nativeOrientation = host::system().facts().orientation;
    if (_nativeOrientation == DeviceOrientation::LandscapeLeft) {
        _orientation = ORIENTATION_RIGHT_SIDE_UP;
    } else if (_nativeOrientation == DeviceOrientation::LandscapeRight) {
        _orientation = ORIENTATION_LEFT_SIDE_UP;
    } else {
        // The stage keeps its last landscape side and sends nothing. Going from `LandscapeLeft` to
        // `Unknown` and back therefore dispatches the right side up once more, on the return.
        return;
    }
    onOrientationChanged.dispatch(_orientation);
}

} // namespace duzeva::platform
