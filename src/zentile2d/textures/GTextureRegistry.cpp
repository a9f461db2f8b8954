/*
 * Keeps two maps from id to object, one for textures and one for atlases, whose strong references
 * hold an object until its entry is removed or the maps are cleared. Both maps go through the same
 * three templates for finding, entering and leaving. The maps and the context are static, so
 * callers share them, and init sets all three anew.
 */
#include "zentile2d/textures/GTextureRegistry.h"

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

// A taken id keeps its first item, because try_emplace leaves an existing entry untouched.
template <class T>
void enter(Registry<T>& registry, const std::string& id, const Ref<T>& item, const char* emptyIdError) {
    if (id.empty()) {
        GDebug::error(emptyIdError);
    }
    if (!registry.try_emplace(id, item).second) {
        GDebug::error("Duplicate textures id: " + id);
    }
}

// Matches the object as well as the id. If A leaves an id and B then takes it, a second call with
// A finds B there and changes nothing. A null item or an unknown id changes nothing either.
template <class T>
void leave(Registry<T>& registry, const std::string& id, const T* item) {
    const auto found = registry.find(id);
    if (item && found != registry.end() && found->second.get() == item) {
        registry.erase(found);
    }
}

} // namespace

Weak<IGContext> GTextureRegistry::z2d_context;
Registry<GTexture> GTextureRegistry::z2d_textures;
Registry<GTextureAtlas> GTextureRegistry::z2d_textureAtlases;

void GTextureRegistry::init(IGContext* context) {
    z2d_context = context;
    z2d_textures.clear();
    z2d_textureAtlases.clear();
}

Ref<GTexture> GTextureRegistry::getTexture(const std::string& id) {
    return find(z2d_textures, id);
}

Ref<GTextureAtlas> GTextureRegistry::getTextureAtlas(const std::string& id) {
    return find(z2d_textureAtlases, id);
}

void GTextureRegistry::addTexture(const std::string& id, const Ref<GTexture>& texture) {
    enter(z2d_textures, id, texture, "Invalid texture id");
}

void GTextureRegistry::addTextureAtlas(const std::string& id, const Ref<GTextureAtlas>& atlas) {
    enter(z2d_textureAtlases, id, atlas, "Invalid texture atlas id");
}

void GTextureRegistry::removeTexture(const std::string& id, const GTexture* texture) {
    leave(z2d_textures, id, texture);
}

void GTextureRegistry::removeTextureAtlas(const std::string& id, const GTextureAtlas* atlas) {
    leave(z2d_textureAtlases, id, atlas);
}

} // namespace duzeva::zentile
