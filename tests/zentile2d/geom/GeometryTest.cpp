/*
 * Checks the geometry types with small numbers that can be worked out by hand: the order of matrix
 * operations, the edges of rectangles and the sharing of a curve's range among its segments.
 */
#include "zentile2d/context/GProjectionMatrix.h"
#include "zentile2d/geom/GCurve.h"
#include "zentile2d/geom/GMatrix.h"
#include "zentile2d/geom/GRectangle.h"

#include <gmock/gmock.h>

namespace duzeva::zentile {
namespace {

TEST(Matrix, OperationsTakeEffectInTheOrderGiven) {
    GMatrix matrix;
    matrix.translate(5, 0);
    matrix.scale(2, 3);
    matrix.rotate(std::acos(0.0));
    // (1, 1) moves to (6, 1), scales to (12, 3) and turns to (-3, 12).
    EXPECT_LT(GPoint::distance(matrix.transformPoint({1, 1}), {-3, 12}), 1e-9);
    EXPECT_LT(GPoint::distance(matrix.invert().transformPoint({-3, 12}), {1, 1}), 1e-9);
    // The determinant is 1 * 4 - 2 * 2 = 0, so there is no inverse; the result has zeros and the
    // negated translation.
    EXPECT_EQ((GMatrix{1, 2, 2, 4, 3, 5}.invert()), (GMatrix{0, 0, 0, 0, -3, -5}));
}

TEST(Matrix3D, APivotIsATranslationAfterTheRotation) {
    GMatrix3D matrix;
    matrix.prependRotation(90, {0, 0, 1}, GVector3D{3, 4});
    EXPECT_FLOAT_EQ(matrix.rawData[1], 1);
    EXPECT_FLOAT_EQ(matrix.rawData[4], -1);
    // Turning about (3, 4) as a fixed point would give 7 here.
    EXPECT_FLOAT_EQ(matrix.rawData[12], 3);
}

TEST(Rectangle, ExcludesItsRightAndBottomEdges) {
    const GRectangle square{0, 0, 10, 10};
    EXPECT_TRUE(square.contains(0, 0));
    EXPECT_FALSE(square.contains(10, 5));
    EXPECT_FALSE(square.contains(5, 10));
    EXPECT_EQ(square.intersection({10, 0, 5, 5}), GRectangle{});
    EXPECT_EQ(square.intersection({5, 5, 10, 10}), (GRectangle{5, 5, 5, 5}));
}

TEST(Curve, SegmentsShareTheRangeByStrength) {
    struct Line : Segment {
        using Segment::Segment;
        double calculate(double start, double progress) const override { return start + (end - start) * progress; }
    };
    const auto curve = make<GCurve>(5);
    EXPECT_EQ(curve->calculate(0.7), 5);
    // Strengths 1 and 3 give the first line the range up to 0.25. At 0.5 the second is a third of
    // the way from 10 to 40, which is 20. Past 1 the curve gives its start value again, not 40.
    curve->z2d_segments = {make<Line>(10, 1), make<Line>(40, 3)};
    EXPECT_DOUBLE_EQ(curve->calculate(0.25), 10);
    EXPECT_DOUBLE_EQ(curve->calculate(0.5), 20);
    EXPECT_DOUBLE_EQ(curve->calculate(1.1), 5);
}

} // namespace
} // namespace duzeva::zentile
