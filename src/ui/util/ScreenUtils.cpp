/*
 * Compares the host window's safe area with its full size on each call, taking a narrower area for
 * a notch and a lower one for a home indicator.
 */
#include "ui/util/ScreenUtils.h"

#include "host/Window.h"

namespace duzeva::ui {

bool ScreenUtils::hasNotch() {
    return host::window().safeArea().width < static_cast<float>(getRealScreenWidth());
}

bool ScreenUtils::hasHomeIndicator() {
    return host::window().safeArea().height < static_cast<float>(getRealScreenHeight());
}

int ScreenUtils::getRealScreenWidth() {
    return host::window().width();
}

int ScreenUtils::getRealScreenHeight() {
    return host::window().height();
}

} // namespace duzeva::ui
