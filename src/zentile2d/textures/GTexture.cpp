/*
 * Gives a texture its pixels from one of three sources (a host texture, the size of a render
 * target, or a parent texture) and keeps sub-textures in step with their parent. The constructor
 * runs setSource, and onConstructed registers the id. A render target has just a size until
 * invalidateNativeTexture creates its host texture. A replaced host texture and a disposal both
 * travel down through the two signals, from a parent to its sub-textures and on to theirs.
 */
#include "zentile2d/textures/GTexture.h"

#include "host/GraphicsDevice.h"
#include "runtime/Number.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTextureRegistry.h"

namespace duzeva::zentile {

void GTexture::describe(ClassBuilder<GTexture>& c) {
    c.base<GTextureBase>()
        .path("com.zentile2d.textures.GTexture")
        .extension(GPrototypeInfo{.fromReference = findReferenced<GTexture>});
}

GTexture::GTexture(IGContext* context, std::string id, GTextureSource source, std::string format)
    : GTextureBase(context, std::move(id), std::move(format)) {
    setSource(source);
}

Ref<GTexture> GTexture::createSubTexture(const std::string& id, GTexture* parent, const GRectangle& region,
                                         const std::optional<GRectangle>& frame, bool prefixParentId) {
    if (!parent) {
        GDebug::error("Invalid texture source.");
    }
    const std::string fullId = prefixParentId ? parent->z2d_id + "_" + id : id;
    // The constructor takes over the parent's whole size and its inversion, so the region has to
    // be applied afterwards.
    const auto texture = make<GTexture>(GTextureRegistry::z2d_context, fullId, Ref(parent), parent->z2d_format);
    texture->z2d_region = region;
    // The region's y counts from the top, but an inverted host texture starts at the bottom row.
    // In a parent 256 high, y = 10 with height 20 becomes 256 - 10 - 20 = 226. The flip must come
    // before invalidateRegion, which derives the UVs from it.
    if (parent->z2d_inverted) {
        texture->z2d_region.y = parent->z2d_nativeHeight - region.y - region.height;
    }
    texture->invalidateRegion();
    texture->z2d_dirty = false;
    if (frame) {
        texture->z2d_frame = frame;
        // The pivot counts from the centre of the trimmed picture. With frame x = -4, frame width
        // 40 and region width 30, it is -4 + 5 = 1: the picture's centre lies at 19 in the
        // untrimmed frame, whose own centre is at 20.
        texture->setPivot((frame->x + (frame->width - region.width) * 0.5) / texture->z2d_scaleFactor,
                          (frame->y + (frame->height - region.height) * 0.5) / texture->z2d_scaleFactor);
    }
    return texture;
}

void GTexture::onConstructed() {
    try {
        GTextureRegistry::addTexture(z2d_id, this);
    } catch (const GError&) {
        // setSource may already have bound this texture to its parent's signals, and the parent
        // must not keep handlers for a texture that the registry refused.
        leaveParent();
        throw;
    }
}

const GTextureSource& GTexture::setSource(const GTextureSource& source) {
    if (source == z2d_source) {
        return z2d_source;
    }
    const auto* image = std::get_if<Ref<host::Texture>>(&source);
    const auto* size = std::get_if<GRectangle>(&source);
    const auto* parent = std::get_if<Ref<GTexture>>(&source);
    if (!(image && *image) && !size && !(parent && *parent)) {
        GDebug::error("Invalid texture source.");
    }

    // The old parent has to go first: unbindAll makes no distinction, so after useParent it would
    // drop the new bindings too.
    leaveParent();
    const int oldWidth = z2d_nativeWidth;
    const int oldHeight = z2d_nativeHeight;
    if (image) {
        useHostTexture(*image);
    } else if (size) {
        useRenderTargetSize(*size);
    } else {
        useParent(*parent);
    }
    // Compares against the size that the branch above has just set. A first source starts from 0
    // by 0 and is not counted as a resize.
    noticeResize(oldWidth, oldHeight);
    noteDrawnFieldsChanged();
    z2d_source = source;
    z2d_dirty = true;
    return z2d_source;
}

void GTexture::useHostTexture(host::Texture* texture) {
    setSourceType(GTextureSourceType::IMAGE);
    z2d_nativeTexture = texture;
    z2d_nativeWidth = z2d_gpuWidth = texture->width();
    z2d_nativeHeight = z2d_gpuHeight = texture->height();
    premultiplied = false;
}

void GTexture::useRenderTargetSize(const GRectangle& size) {
    if (z2d_sourceType != GTextureSourceType::RENDER_TARGET) {
        // A picture or a parent's host texture cannot be drawn into, and is not ours to replace.
        z2d_nativeTexture = nullptr;
    }
    setSourceType(GTextureSourceType::RENDER_TARGET);
    z2d_nativeWidth = toInt(size.width);
    z2d_nativeHeight = toInt(size.height);
    premultiplied = false;
}

void GTexture::useParent(GTexture* parent) {
    parent->z2d_onInvalidated.addUnsafe(bound(this, &GTexture::parentInvalidated_handler));
    parent->z2d_onDisposed.addUnsafe(bound(this, &GTexture::parentDisposed_handler));
    setSourceType(GTextureSourceType::TEXTURE);
    z2d_nativeTexture = parent->z2d_nativeTexture;
    z2d_gpuWidth = parent->z2d_gpuWidth;
    z2d_gpuHeight = parent->z2d_gpuHeight;
    z2d_nativeWidth = parent->z2d_nativeWidth;
    z2d_nativeHeight = parent->z2d_nativeHeight;
    z2d_inverted = parent->z2d_inverted;
    premultiplied = parent->premultiplied;
}

void GTexture::leaveParent() {
    // The parent's two signals are all that a texture listens to.
    unbindAll();
}

void GTexture::invalidateNativeTexture(bool) {
    // A disposed render target must not get a host texture again, because a second dispose returns
    // at once and would not free it.
    if (z2d_sourceType == GTextureSourceType::RENDER_TARGET && !z2d_disposed) {
        const bool fits = z2d_nativeTexture && z2d_nativeTexture->width() == z2d_nativeWidth &&
                          z2d_nativeTexture->height() == z2d_nativeHeight;
        if (!fits) {
            createRenderTarget();
        }
    }
    if (!z2d_nativeTexture) {
        return;
    }
    const bool smooth = z2d_filteringType == GTextureFilteringType::LINEAR;
    z2d_nativeTexture->setWrap(z2d_repeatable ? host::TextureWrap::Repeat : host::TextureWrap::Clamp);
    z2d_nativeTexture->setFilter(smooth ? host::TextureFilter::Bilinear : host::TextureFilter::Point);
}

void GTexture::createRenderTarget() {
    // Created before the old one is disposed, so that if the host throws, the texture keeps what
    // it had.
    const Ref<host::Texture> created = host::graphics().createRenderTarget(z2d_nativeWidth, z2d_nativeHeight);
    if (z2d_nativeTexture) {
        z2d_nativeTexture->dispose();
    }
    z2d_nativeTexture = created;
    z2d_gpuWidth = z2d_nativeWidth;
    z2d_gpuHeight = z2d_nativeHeight;
    noteDrawnFieldsChanged();
    // Sub-textures still hold the host texture disposed above; this makes them copy the new one
    // and its size.
    z2d_onInvalidated.dispatch(this);
}

int GTexture::getAlphaAtUV(double u, double v) const {
    if (!z2d_nativeTexture) {
        return 0;
    }
    return z2d_nativeTexture->alphaAt(toInt(z2d_nativeTexture->width() * u), toInt(z2d_nativeTexture->height() * v));
}

bool GTexture::hasSameGPUTexture(const GTexture* other) const {
    return other && z2d_nativeTexture == other->z2d_nativeTexture;
}

void GTexture::dispose(bool) {
    if (z2d_disposed) {
        return;
    }
    // Set before the signals run, so that a handler calling back into dispose returns at once.
    z2d_disposed = true;
    if (z2d_nativeTexture && z2d_sourceType != GTextureSourceType::TEXTURE) {
        z2d_nativeTexture->dispose();
    }
    z2d_nativeTexture = nullptr;
    noteDrawnFieldsChanged();
    z2d_source = {};
    z2d_context = nullptr;
    GTextureRegistry::removeTexture(z2d_id, this);

    // Sub-textures dispose themselves on this signal, so their handlers may be cleared only after
    // it has run.
    z2d_onDisposed.dispatch(this);
    z2d_onDisposed.removeAll();
    z2d_onInvalidated.removeAll();
    leaveParent();
}

void GTexture::parentInvalidated_handler(GTexture* parent) {
    z2d_nativeTexture = parent->z2d_nativeTexture;
    z2d_gpuWidth = parent->z2d_gpuWidth;
    z2d_gpuHeight = parent->z2d_gpuHeight;
    // The region keeps its pixels, but its fractions depend on the host size just copied: 32
    // pixels are 0.25 of a host texture 128 wide and 0.125 of one 256 wide.
    invalidateUV();
    z2d_onInvalidated.dispatch(this);
}

void GTexture::parentDisposed_handler() {
    dispose();
}

Ref<GPrototype> GTexture::getPrototype(GPrototype* prototype) {
    return GTextureBase::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "GTexture"));
}

void GTexture::bindPrototype(GPrototype* prototype) {
    GTextureBase::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GTexture");
}

} // namespace duzeva::zentile
