/*
 * Makes textures and atlases for callers and passes lookups on to GTextureRegistry. Pictures and
 * render targets both go through createOwnTexture, which builds the texture, applies its settings
 * and readies its host texture. Sub-textures skip that step, because they share the parent's host
 * texture with its wrap mode and filtering.
 */
#include "zentile2d/textures/GTextureManager.h"

#include "host/Services.h"
#include "zentile2d/assets/GImageAsset.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/textures/GTextureRegistry.h"

namespace duzeva::zentile {

namespace {

// Null means that the source cannot be used as a picture: an asset of another type than HOST, a
// render target, or some other object. createTexture reports that as an error.
Ref<host::Texture> pictureOf(Object* source) {
    if (const auto asset = as<GImageAsset>(source)) {
        return asset->type == GImageAssetType::HOST ? asset->nativeTexture() : nullptr;
    }
    const auto texture = as<host::Texture>(source);
    return texture && !texture->isRenderTarget() ? texture : nullptr;
}

Ref<GTexture> createOwnTexture(const std::string& id, const GTextureSource& source, double scaleFactor, bool repeatable,
                               const std::string& format) {
    const auto texture = make<GTexture>(GTextureRegistry::z2d_context, id, source, format);
    // Has to be set before invalidateNativeTexture, which passes the wrap mode on to the host
    // texture.
    texture->z2d_repeatable = repeatable;
    texture->setScaleFactor(scaleFactor);
    try {
        texture->invalidateNativeTexture();
    } catch (const host::HostError&) {
        // The texture was registered when it was made, so a failure here has to dispose it.
        // Otherwise the id would stay taken by a texture that the caller never receives.
        texture->dispose();
        throw;
    }
    return texture;
}

} // namespace

GTextureFilteringType GTextureManager::defaultFilteringType = GTextureFilteringType::LINEAR;
bool GTextureManager::useAsyncUpload = false;
void GTextureManager::init(IGContext* context) {
    GTextureRegistry::init(context);
}

Ref<GTexture> GTextureManager::getTexture(const std::string& id) {
    return GTextureRegistry::getTexture(id);
}

Ref<GTextureAtlas> GTextureManager::getTextureAtlas(const std::string& id) {
    return GTextureRegistry::getTextureAtlas(id);
}

Ref<GTexture> GTextureManager::createTexture(const std::string& id, Object* source, double scaleFactor, bool repeatable,
                                             const std::string& format) {
    const Ref<host::Texture> picture = pictureOf(source);
    if (!picture) {
        GDebug::error("Invalid texture source.");
    }
    return createOwnTexture(id, picture, scaleFactor, repeatable, format);
}

Ref<GTexture> GTextureManager::createTexture(const std::string& id, const GRectangle& source, double scaleFactor,
                                             bool repeatable, const std::string& format) {
    return createOwnTexture(id, source, scaleFactor, repeatable, format);
}

Ref<GTexture> GTextureManager::createRenderTexture(const std::string& id, int width, int height, double scaleFactor) {
    // The rectangle selects the overload that takes a size, so the result is a render target; its
    // x and y are not used.
    return createTexture(id, GRectangle{0, 0, static_cast<double>(width), static_cast<double>(height)}, scaleFactor);
}

Ref<GTexture> GTextureManager::createSubTexture(const std::string& id, GTexture* parent, const GRectangle& region,
                                                const std::optional<GRectangle>& frame, bool prefixParentId) {
    return GTexture::createSubTexture(id, parent, region, frame, prefixParentId);
}

Ref<GTextureAtlas> GTextureManager::createTextureAtlas(GTexture* texture, const Xml& xml, bool prefixParentId) {
    const auto atlas = make<GTextureAtlas>();
    // The atlas gets its texture by looking this id up in the registry, not from the pointer, so
    // the texture must be registered. It has to happen before the XML is read, as the sub-textures
    // are cut from what it finds.
    atlas->setId(Ref(texture)->z2d_id);
    atlas->addSubTexturesFromXml(xml, prefixParentId);
    return atlas;
}

void GTextureManager::addTextureAtlas(GTextureAtlas* atlas) {
    // Registers the atlas under the id it already has; setId is the way to change that id.
    GTextureRegistry::addTextureAtlas(Ref(atlas)->z2d_id, atlas);
}

void GTextureManager::removeTextureAtlas(GTextureAtlas* atlas) {
    if (atlas) {
        GTextureRegistry::removeTextureAtlas(atlas->z2d_id, atlas);
    }
}

} // namespace duzeva::zentile
