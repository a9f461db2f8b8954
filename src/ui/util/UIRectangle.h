/*
 * Adds no fields to its base, so the defaulted `operator==` comes down to comparing the base
 * parts, and `equals` forwards to it.
 */
#pragma once

#include "zentile2d/geom/GRectangle.h"

namespace duzeva::ui {

/// A rectangle in UI units.
struct UIRectangle : zentile::GRectangle {
    UIRectangle() = default;
    UIRectangle(double x, double y, double width, double height) : GRectangle{x, y, width, height} {}

    bool equals(const UIRectangle& other) const { return *this == other; }
    bool operator==(const UIRectangle&) const = default;
};

} // namespace duzeva::ui
