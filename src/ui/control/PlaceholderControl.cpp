/*
 * Builds a group control whose constructor sets a translucent red skin and a measured size of 50
 * by 50.
 */
#include "ui/control/PlaceholderControl.h"

#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"

namespace duzeva::ui {

namespace {

constexpr int DARK_RED = 0xAA0000;
// With two integers the division would give 0, and the box could not be seen.
constexpr double OPACITY = 2.0 / 3;
constexpr double NATURAL_SIZE = 50;

} // namespace

PlaceholderControl::PlaceholderControl(UIFactory* factory) : GroupUIControl(factory) {
    _container->setSkin(_framework->quadFrom(DARK_RED, OPACITY));
    setMeasuredWidth(NATURAL_SIZE);
    setMeasuredHeight(NATURAL_SIZE);
}

} // namespace duzeva::ui
