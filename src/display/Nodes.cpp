/*
 * Turns rectangle and picture nodes into draw calls on the context, in each node's own space, with
 * the alpha handed down multiplied into its colour.
 */
#include "display/DrawContext.h"
#include "display/PictureNode.h"
#include "display/RectNode.h"

namespace duzeva::display {

void RectNode::drawContent(DrawContext& context, const Affine& world, double alpha) const {
    context.drawRect(localBounds(), world, host::Color::fromRgb(color, static_cast<float>(alpha * fillAlpha)));
}

Bounds PictureNode::localBounds() const {
    // Without a picture the bounds are empty.
    return pixelData ? Bounds{0, 0, pixelData->width(), pixelData->height()} : Bounds{};
}

void PictureNode::drawContent(DrawContext& context, const Affine& world, double alpha) const {
    if (!pixelData) {
        return;
    }
    // An alpha of 0.5 and an `alphaMultiplier` of 0.5 draw at 0.25.
    const host::Color color{static_cast<float>(redMultiplier), static_cast<float>(greenMultiplier),
                            static_cast<float>(blueMultiplier), static_cast<float>(alpha * alphaMultiplier)};
    context.drawPicture(*pixelData, localBounds(), world, color, smoothing);
}

} // namespace duzeva::display
