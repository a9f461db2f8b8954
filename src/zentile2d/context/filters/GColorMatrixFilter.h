#pragma once

#include "zentile2d/context/filters/GFilter.h"

#include <array>
#include <vector>

namespace duzeva::zentile {

/// Recolours what is drawn with a 4 x 5 matrix, which starts as all zeros.
class GColorMatrixFilter : public GFilter {
public:
    GColorMatrixFilter();

    /// Four rows, each of four weights and an offset from 0 to 255; missing values count as 0.
    /// It shows from the next batch on.
    void setMatrix(const std::vector<double>& matrix);

    void bind() override;

private:
    std::array<float, 20> _colorMatrix{};
};

} // namespace duzeva::zentile
