#pragma once

namespace duzeva::zentile {

class GTexture;

/// Whether the pixel at (u, v), fractions of the texture's own picture, has an alpha above `threshold` (0 to 255).
bool isOpaqueAt(const GTexture& texture, double u, double v, int threshold);

} // namespace duzeva::zentile
