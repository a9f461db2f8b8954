#pragma once

namespace duzeva::display {

/// A point, in whatever space the function that takes it names.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

/// An axis-aligned rectangle.
struct Bounds {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    /// Left and top edges inside, right and bottom outside.
    bool contains(Point point) const { return point.x >= x && point.y >= y && point.x < right() && point.y < bottom(); }
    /// Off every edge: the pointer's test, as the scene graph's UI makes it.
    bool surrounds(Point point) const { return point.x > x && point.y > y && point.x < right() && point.y < bottom(); }
    /// The smallest rectangle that holds both; an empty one adds nothing.
    Bounds united(const Bounds& other) const;
    /// Empty, at the nearer corner, when they do not overlap.
    Bounds intersection(const Bounds& other) const;

    bool operator==(const Bounds&) const = default;
};

/// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    /// Scales, then turns by `degrees`, then moves.
    static Affine of(double x, double y, double scaleX, double scaleY, double degrees);

    Point apply(Point point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    /// This transform after `inner`: a point goes through `inner` first.
    Affine after(const Affine& inner) const;
    /// The identity for a transform that cannot be undone.
    Affine inverted() const;
    /// The box around a rectangle once transformed.
    Bounds apply(const Bounds& bounds) const;
};

} // namespace duzeva::display
