#include "zentile2d/textures/GTextureManager.h"

#include "host/Services.h"
#include "zentile2d/assets/GImageAsset.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/debug/GDebug.h"

namespace duzeva::zentile {

namespace {

template <class T>
using Registry = std::unordered_map<std::string, Ref<T>>;

template <class T>
Ref<T> find(const Registry<T>& registry, const std::string& id) {
    const auto found = registry.find(id);
    return found == registry.end() ? nullptr : found->second;
}

template <class T>
void enter(Registry<T>& registry, Ref<T> item, const char* emptyIdError) {
    if (item->z2d_id.empty()) {
        GDebug::error(emptyIdError);
    }
    if (!registry.try_emplace(item->z2d_id, item).second) {
        GDebug::error("Duplicate textures id: " + item->z2d_id);
    }
}

/// Leaves alone whatever else has taken the id since.
template <class T>
void leave(Registry<T>& registry, T* item) {
    if (item && find(registry, item->z2d_id) == item) {
        registry.erase(item->z2d_id);
    }
}

Ref<host::Texture> pictureOf(Object* source) {
    if (const auto asset = as<GImageAsset>(source)) {
        return asset->type == GImageAssetType::HOST ? asset->nativeTexture() : nullptr;
    }
    const auto texture = as<host::Texture>(source);
    return texture && !texture->isRenderTarget() ? texture : nullptr;
}

Ref<GTexture> createOwnTexture(const std::string& id, const GTextureSource& source, double scaleFactor, bool repeatable,
                               const std::string& format) {
    const auto texture = make<GTexture>(GTextureManager::z2d_context, id, source, format);
    texture->z2d_repeatable = repeatable;
    texture->z2d_scaleFactor = scaleFactor;
    try {
        texture->invalidateNativeTexture();
    } catch (const host::HostError&) {
        texture->dispose();
        throw;
    }
    return texture;
}

} // namespace

GTextureFilteringType GTextureManager::defaultFilteringType = GTextureFilteringType::LINEAR;
bool GTextureManager::useAsyncUpload = false;
Weak<IGContext> GTextureManager::z2d_context;
Registry<GTexture> GTextureManager::z2d_textures;
Registry<GTextureAtlas> GTextureManager::z2d_textureAtlases;

void GTextureManager::init(IGContext* context) {
    z2d_context = context;
    z2d_textures.clear();
    z2d_textureAtlases.clear();
}

Ref<GTexture> GTextureManager::getTexture(const std::string& id) {
    return find(z2d_textures, id);
}

Ref<GTextureAtlas> GTextureManager::getTextureAtlas(const std::string& id) {
    return find(z2d_textureAtlases, id);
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
    return createTexture(id, GRectangle{0, 0, static_cast<double>(width), static_cast<double>(height)}, scaleFactor);
}

Ref<GTexture> GTextureManager::createSubTexture(const std::string& id, GTexture* parent, const GRectangle& region,
                                                const std::optional<GRectangle>& frame, bool prefixParentId) {
    if (!parent) {
        GDebug::error("Invalid texture source.");
    }
    const std::string fullId = prefixParentId ? parent->z2d_id + "_" + id : id;
    const auto texture = make<GTexture>(z2d_context, fullId, Ref(parent), parent->z2d_format);
    texture->z2d_region = region;
    if (parent->z2d_inverted) {
        texture->z2d_region.y = parent->z2d_nativeHeight - region.y - region.height;
    }
    texture->invalidateRegion();
    texture->z2d_dirty = false;
    if (frame) {
        texture->z2d_frame = frame;
        texture->z2d_pivotX = (frame->x + (frame->width - region.width) * 0.5) / texture->z2d_scaleFactor;
        texture->z2d_pivotY = (frame->y + (frame->height - region.height) * 0.5) / texture->z2d_scaleFactor;
    }
    return texture;
}

Ref<GTextureAtlas> GTextureManager::createTextureAtlas(GTexture* texture, const Xml& xml, bool prefixParentId) {
    const auto atlas = make<GTextureAtlas>();
    atlas->setId(Ref(texture)->z2d_id);
    atlas->addSubTexturesFromXml(xml, prefixParentId);
    return atlas;
}

void GTextureManager::addTextureAtlas(GTextureAtlas* atlas) {
    enter(z2d_textureAtlases, Ref(atlas), "Invalid texture atlas id");
}

void GTextureManager::removeTextureAtlas(GTextureAtlas* atlas) {
    leave(z2d_textureAtlases, atlas);
}

void GTextureManager::z2d_addTexture(GTexture* texture) {
    enter(z2d_textures, Ref(texture), "Invalid texture id");
}

void GTextureManager::z2d_removeTexture(GTexture* texture) {
    leave(z2d_textures, texture);
}

} // namespace duzeva::zentile
