/*
 * Measures the screen once a feature is sought, keeps the result in two flags, and turns each
 * orientation change of the stage into a pair of states for listeners. The flags decide whether
 * anything is followed or reported, so initialize has to run before listeners are added.
 */
#include "ui/util/SensorHousingHelper.h"

#include "ui/stage/INativeStage.h"
#include "ui/util/ScreenUtils.h"

namespace duzeva::ui {

void SensorHousingHelper::initialize() {
    // Once a feature is found, a repeated call must not subscribe to the stage a second time.
    if (hasEither()) {
        return;
    }
    _hasNotch = ScreenUtils::hasNotch();
    _hasHomeIndicator = ScreenUtils::hasHomeIndicator();
    if (hasEither()) {
        const Ref stage = NativeStageWrapper::instance();
        stage->onOrientationChanged.add(unowned(&onOrientationChange));
        onOrientationChange(stage->orientation());
    }
}

void SensorHousingHelper::reset() {
    _hasNotch = false;
    _hasHomeIndicator = false;
    onNotchOrHomeIndicatorChange().removeAll();
}

SensorHousingHelper::State SensorHousingHelper::getNotchState(std::string_view nativeOrientation) {
    if (!_hasNotch) {
        return std::nullopt;
    }
    // Every orientation other than left side up counts as notch right.
    return nativeOrientation == INativeStage::ORIENTATION_LEFT_SIDE_UP ? STATE_NOTCH_LEFT : STATE_NOTCH_RIGHT;
}

SensorHousingHelper::State SensorHousingHelper::getHomeIndicatorState() {
    return _hasHomeIndicator ? State(STATE_HOME_INDICATOR) : std::nullopt;
}

void SensorHousingHelper::addOnStateChange(const Listener& callback) {
    // With both flags false the listener is neither kept nor called.
    if (hasEither()) {
        onNotchOrHomeIndicatorChange().add(callback);
        callback(getNotchState(NativeStageWrapper::instance()->orientation()), getHomeIndicatorState());
    }
}

void SensorHousingHelper::removeOnStateChange(const Listener& callback) {
    onNotchOrHomeIndicatorChange().remove(callback);
}

auto SensorHousingHelper::onNotchOrHomeIndicatorChange() -> core::Signal2<State, State>& {
    // Allocated once and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static auto* const signal = new core::Signal2<State, State>();
    return *signal;
}

void SensorHousingHelper::onOrientationChange(const std::string& orientation) {
    onNotchOrHomeIndicatorChange().dispatch(getNotchState(orientation), getHomeIndicatorState());
}

} // namespace duzeva::ui
