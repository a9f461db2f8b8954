#pragma once

#include "core/signals/Signal.h"

namespace duzeva::ui {

/// Tells views where the device's notch and home indicator are, so that they can keep their controls clear of them.
class SensorHousingHelper {
public:
    /// The name of a view state, or nothing on a device without that feature.
    using State = std::optional<std::string>;
    /// Takes the notch's state, then the home indicator's.
    using Listener = Callback<State, State>;

    static constexpr const char* STATE_NOTCH_LEFT = "NOTCH_LEFT";
    static constexpr const char* STATE_NOTCH_RIGHT = "NOTCH_RIGHT";
    static constexpr const char* STATE_HOME_INDICATOR = "HOME_INDICATOR";

    /// Looks at the screen and, if it has either feature, follows the stage's orientation from then on.
    static void initialize();
    /// Forgets the device and all listeners. For tests, so that none leaves anything to the next.
    static void reset();

    static bool hasNotch() { return _hasNotch; }
    static bool hasHomeIndicator() { return _hasHomeIndicator; }
    static State getNotchState(std::string_view nativeOrientation);
    static State getHomeIndicatorState();

    /// Calls the listener now and after every turn of the device; never, on a device with neither feature.
    static void addOnStateChange(const Listener& callback);
    static void removeOnStateChange(const Listener& callback);

private:
    static core::Signal2<State, State>& onNotchOrHomeIndicatorChange();
    static void onOrientationChange(const std::string& orientation);
    static bool hasEither() { return _hasNotch || _hasHomeIndicator; }

    static inline bool _hasNotch = false;
    static inline bool _hasHomeIndicator = false;
};

} // namespace duzeva::ui
