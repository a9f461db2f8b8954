#pragma once

#include "zentile2d/context/filters/GColorMatrixFilter.h"

namespace duzeva::ui {

/// The one filter of view descriptions that this backend draws.
class ZentileColorMatrixFilter final : public zentile::GColorMatrixFilter {
public:
    static void describe(ClassBuilder<ZentileColorMatrixFilter>& c);

    const std::vector<double>& matrix() const { return _matrix; }
    void setMatrix(const std::vector<double>& matrix);

private:
    std::vector<double> _matrix;
};

/// Stands for every other filter. It keeps its values and draws nothing, though a label that has one is outlined.
class FakeFilter final : public virtual Object {
public:
    static void describe(ClassBuilder<FakeFilter>& c);

    double alpha = 0;
    double angle = 0;
    double blurX = 0;
    double blurY = 0;
    double distance = 0;
    double strength = 0;
    bool hideObject = false;
    bool inner = false;
    bool knockout = false;
    int quality = 0;
    int color = 0;
};

} // namespace duzeva::ui
