#include "zentile2d/components/renderable/PixelTest.h"

#include "zentile2d/textures/GTexture.h"

#include <algorithm>
#include <cmath>

namespace duzeva::zentile {
namespace {

/// The middle of the pixel under `fraction`. The far edge belongs to the last pixel, not to the atlas's next picture.
double pixelCentre(double fraction, int pixels) {
    return (std::min(std::floor(fraction * pixels), pixels - 1.0) + 0.5) / pixels;
}

} // namespace

bool isOpaqueAt(const GTexture& texture, double u, double v, int threshold) {
    const double hostU = texture.z2d_u + pixelCentre(u, texture.z2d_nativeWidth) * texture.z2d_uScale;
    const double hostV = texture.z2d_v + pixelCentre(v, texture.z2d_nativeHeight) * texture.z2d_vScale;
    return texture.getAlphaAtUV(hostU, hostV) > threshold;
}

} // namespace duzeva::zentile
