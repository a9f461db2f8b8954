#pragma once

#include "display/DisplayNode.h"

#include <cstdint>

namespace duzeva::display {

/// A rectangle of one colour from its top left corner. Its size is set directly, not through its scale; masks are
/// rectangle nodes.
class RectNode final : public DisplayNode {
public:
    RectNode() = default;
    RectNode(double width, double height, std::uint32_t color = 0xFFFFFF)
        : color(color), _width(width), _height(height) {}

    void setWidth(double width) override { _width = width; }
    void setHeight(double height) override { _height = height; }
    Bounds localBounds() const override { return {0, 0, _width, _height}; }

    /// 0xRRGGBB.
    std::uint32_t color = 0xFFFFFF;
    double fillAlpha = 1;

protected:
    void drawContent(DrawContext& context, const Affine& world, double alpha) const override;

private:
    double _width = 0;
    double _height = 0;
};

} // namespace duzeva::display
