#pragma once

#include "display/DisplayNode.h"
#include "display/PixelData.h"

namespace duzeva::display {

/// Shows a picture at its own size times its scale, so that setting its size stretches it.
class PictureNode final : public DisplayNode {
public:
    PictureNode() = default;
    explicit PictureNode(PixelData* data) : pixelData(data) {}

    Bounds localBounds() const override;

    /// Null shows nothing.
    Ref<PixelData> pixelData;
    /// Bilinear filtering when stretched; point sampling otherwise.
    bool smoothing = false;
    /// Each channel of the picture is multiplied by these.
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier = 1;

protected:
    void drawContent(DrawContext& context, const Affine& world, double alpha) const override;
};

} // namespace duzeva::display
