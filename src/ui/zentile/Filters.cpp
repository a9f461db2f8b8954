/*
 * Describes two filter classes to the class table, so that view descriptions can set their
 * properties by name.
 */
#include "ui/zentile/Filters.h"

namespace duzeva::ui {

void ZentileColorMatrixFilter::describe(ClassBuilder<ZentileColorMatrixFilter>& c) {
    // The property goes through the setter, since writing the field alone would not reach the base
    // class that does the drawing.
    c.property("matrix", &ZentileColorMatrixFilter::matrix, &ZentileColorMatrixFilter::setMatrix)
        .typed("Array<GFloat>");
}

void ZentileColorMatrixFilter::setMatrix(const std::vector<double>& matrix) {
    // This copy serves the getter, which returns the values just as they were given.
    _matrix = matrix;
    GColorMatrixFilter::setMatrix(matrix);
}

void FakeFilter::describe(ClassBuilder<FakeFilter>& c) {
    // The fields are bound directly, without setters, as no other object has to hear of a change.
    c.property("alpha", &FakeFilter::alpha)
        .property("angle", &FakeFilter::angle)
        .property("blurX", &FakeFilter::blurX)
        .property("blurY", &FakeFilter::blurY)
        .property("distance", &FakeFilter::distance)
        .property("strength", &FakeFilter::strength)
        .property("hideObject", &FakeFilter::hideObject)
        .property("inner", &FakeFilter::inner)
        .property("knockout", &FakeFilter::knockout)
        .property("quality", &FakeFilter::quality)
        .property("color", &FakeFilter::color);
}

} // namespace duzeva::ui
