/*
 * Keeps the matrix as floats and copies it to the material in bind, so setMatrix alone leaves the
 * material as it was.
 */
#include "zentile2d/context/filters/GColorMatrixFilter.h"

namespace duzeva::zentile {

GColorMatrixFilter::GColorMatrixFilter() {
    z2d_material = host::Material{.shader = host::Shader::ColorMatrix};
}

void GColorMatrixFilter::setMatrix(const std::vector<double>& matrix) {
    constexpr std::size_t ROW_LENGTH = 5;
    for (std::size_t i = 0; i < _colorMatrix.size(); ++i) {
        const double value = i < matrix.size() ? matrix[i] : 0;
        // Indices 4, 9, 14 and 19 hold offsets; 51 is stored as 0.2.
        const bool isOffset = i % ROW_LENGTH == ROW_LENGTH - 1;
        _colorMatrix[i] = static_cast<float>(isOffset ? value / 255 : value);
    }
}

void GColorMatrixFilter::bind() {
    z2d_material->colorMatrix = _colorMatrix;
}

} // namespace duzeva::zentile
