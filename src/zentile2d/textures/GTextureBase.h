#pragma once

#include "zentile2d/callbacks/GCallback.h"
#include "zentile2d/geom/GRectangle.h"
#include "zentile2d/proto/IGPrototypable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace duzeva::host {
class Texture;
}

namespace duzeva::zentile {

class GTexture;
class IGContext;

/// What a texture was made from. This engine makes IMAGE, RENDER_TARGET and TEXTURE, a region of another texture.
enum class GTextureSourceType {
    BITMAPDATA,
    BYTEARRAY,
    RENDER_TARGET,
    ATF_BGRA,
    ATF_COMPRESSED,
    ATF_COMPRESSEDALPHA,
    TEXTURE,
    IMAGE,
    IMAGEDATA
};

/// Only LINEAR smooths; there are no mipmaps.
enum class GTextureFilteringType { NEAREST, LINEAR, LINEAR_MIPMAP_LINEAR };

/// A host texture, the size of a render target, or a parent texture.
using GTextureSource = std::variant<std::monostate, Ref<host::Texture>, GRectangle, Ref<GTexture>>;

/// The geometry of a texture: its size, pivot and place in the host texture behind it. Every texture is a `GTexture`.
class GTextureBase : public IGPrototypable {
public:
    static void describe(ClassBuilder<GTextureBase>& c);

    /// The registered texture of an "@id" text, or null.
    static Ref<GTexture> fromReference(const std::string& reference);

    /// The size and the pivot as drawn, that is, times the scale factor.
    double width() const { return z2d_nativeWidth * z2d_scaleFactor; }
    double height() const { return z2d_nativeHeight * z2d_scaleFactor; }
    double pivotX() const { return z2d_pivotX * z2d_scaleFactor; }
    double pivotY() const { return z2d_pivotY * z2d_scaleFactor; }

    /// None until there is a source.
    std::optional<GTextureSourceType> getSourceType() const { return z2d_sourceType; }
    std::optional<GRectangle> getFrame() const { return z2d_frame; }

    /// Asks the processor to fetch what a draw reads of the texture, for a draw to come.
    void askForDrawnFields() const {
        __builtin_prefetch(&z2d_nativeTexture);
        __builtin_prefetch(&z2d_scaleFactor);
        __builtin_prefetch(&z2d_vScale);
    }

    /// Moves the pivot, in pixels from the picture's centre before the scale factor.
    void setPivot(double x, double y) {
        z2d_pivotX = x;
        z2d_pivotY = y;
        noteDrawnFieldsChanged();
    }
    void setScaleFactor(double factor) {
        z2d_scaleFactor = factor;
        noteDrawnFieldsChanged();
    }

    /// Counts the changes of what a draw reads of any texture: its host texture, premultiplication, sizes, scale
    /// factor, pivot and place in the host texture. While it stands, every texture draws as it did, so a run of draws
    /// made as in the last frame needs no texture read to be known to make the same calls. Whatever sets one of those
    /// fields calls `noteDrawnFieldsChanged`, but for a draw that sets one for itself and puts it back after.
    static std::uint64_t drawnFieldChanges() { return z2d_drawnFieldChanges; }
    static void noteDrawnFieldsChanged() { ++z2d_drawnFieldChanges; }

    /// Takes the native size and the UVs from `z2d_region`.
    void invalidateRegion();
    void invalidateUV();

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;
    std::string toReference() const override;

    // What a draw reads of the texture lies first and side by side. A frame draws a few thousand textures, which lie
    // scattered in memory and have mostly left the caches since the last frame, so each line read is a wait. Whatever
    // sets one of these fields, up to the UVs, notes it (`noteDrawnFieldsChanged`).

    /// The host texture that draws show, or null: a render target's, a parent's, or a picture's own.
    Ref<host::Texture> z2d_nativeTexture;
    std::optional<GTextureSourceType> z2d_sourceType;
    bool premultiplied = true;
    /// The size of the picture, and of the whole host texture, in pixels.
    int z2d_nativeWidth = 0;
    int z2d_nativeHeight = 0;
    int z2d_gpuWidth = 0;
    int z2d_gpuHeight = 0;
    double z2d_scaleFactor = 1;
    /// Pixels from the picture's centre.
    double z2d_pivotX = 0;
    double z2d_pivotY = 0;
    /// The picture's place as fractions of the host texture, with v downwards.
    double z2d_u = 0;
    double z2d_v = 0;
    double z2d_uScale = 1;
    double z2d_vScale = 1;

    Weak<IGContext> z2d_context;
    std::string z2d_id;
    /// A serial number, from 1.
    int z2d_contextId;
    bool z2d_disposed = false;
    bool z2d_dirty = true;

    GTextureSource z2d_source;
    std::string z2d_format;
    /// Filtering and repeating take effect with `GTexture::invalidateNativeTexture`.
    GTextureFilteringType z2d_filteringType;
    bool z2d_repeatable = false;
    /// The region lies rotated in its atlas.
    bool rotate = false;
    /// The host texture's rows run from the bottom up.
    bool z2d_inverted = false;
    /// It has been the context's render target, so there is something to show.
    bool z2d_initializedRenderTarget = false;

    /// A sub-texture's place in pixels.
    GRectangle z2d_region{0, 0, 1, 1};
    /// An atlas entry's bounds before it was trimmed.
    std::optional<GRectangle> z2d_frame;

    GCallback1<GTexture*> z2d_onInvalidated;
    GCallback1<GTexture*> z2d_onDisposed;

    /// Counts the times that a texture which had a size took another, which whatever measured it must measure again.
    static inline unsigned z2d_resizeCount = 0;
    /// Counts the times that a texture took another kind of source, as a picture that becomes a render target: a
    /// sprite does not keep its draws of a render target (`GSprite::keepsItsDraws`).
    static inline std::uint64_t z2d_sourceTypeChanges = 0;

protected:
    GTextureBase(IGContext* context, std::string id, std::string format);
    /// Counts a change of a size that the texture had.
    void noticeResize(int oldWidth, int oldHeight) const;
    void setSourceType(GTextureSourceType type) {
        if (z2d_sourceType != type) {
            z2d_sourceType = type;
            ++z2d_sourceTypeChanges;
        }
    }

private:
    static int z2d_instanceCount;
    static inline std::uint64_t z2d_drawnFieldChanges = 0;
};

} // namespace duzeva::zentile
