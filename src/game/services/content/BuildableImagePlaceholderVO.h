#pragma once

#include "zentile2d/textures/GTexture.h"

namespace duzeva::game {

/// What stands in for a buildable while its picture loads: a texture, and the insets by which it stretches.
class BuildableImagePlaceholderVO final : public virtual Object {
public:
    explicit BuildableImagePlaceholderVO(Ref<zentile::GTexture> texture, int sliceTop = 0, int sliceBottom = 0,
                                         int sliceLeft = 0, int sliceRight = 0)
        : _texture(std::move(texture)),
          _sliceTop(sliceTop),
          _sliceBottom(sliceBottom),
          _sliceLeft(sliceLeft),
          _sliceRight(sliceRight) {}

    const Ref<zentile::GTexture>& texture() const { return _texture; }
    /// All four cuts are in pixels from the top left corner, as a sliced sprite takes them.
    int sliceTop() const { return _sliceTop; }
    int sliceBottom() const { return _texture->z2d_nativeHeight - _sliceBottom; }
    int sliceLeft() const { return _sliceLeft; }
    int sliceRight() const { return _texture->z2d_nativeWidth - _sliceRight; }
    bool useSlice() const { return _sliceTop > 0 || _sliceBottom > 0 || _sliceLeft > 0 || _sliceRight > 0; }

private:
    Ref<zentile::GTexture> _texture;
    int _sliceTop;
    int _sliceBottom;
    int _sliceLeft;
    int _sliceRight;
};

} // namespace duzeva::game
