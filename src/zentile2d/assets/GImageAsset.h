#pragma once

#include "host/Texture.h"
#include "zentile2d/assets/GAsset.h"

namespace duzeva::zentile {

/// The kinds of image source. Only a HOST image can become a texture.
enum class GImageAssetType { BITMAPDATA, ATF, IMAGEELEMENT, HOST };

/// An image that the host has already put on the graphics device.
struct GNativeHostImageAsset {
    Ref<host::Texture> texture;
};

/// An image as an asset.
class GImageAsset : public GAsset {
public:
    Ref<host::Texture> nativeTexture() const { return _nativeAsset.texture; }

    GNativeHostImageAsset _nativeAsset;
    GImageAssetType type = GImageAssetType::HOST;
};

} // namespace duzeva::zentile
