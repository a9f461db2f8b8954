/*
 * Cuts a texture into named sub-textures from an XML description and looks them up by id. setId
 * comes first, because it finds the texture that addSubTexturesFromXml then cuts. Each entry
 * becomes a region and perhaps a frame, which go to GTexture::createSubTexture, and the result
 * joins the atlas's list.
 */
#include "zentile2d/textures/GTextureAtlas.h"

#include "runtime/Number.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTextureRegistry.h"

#include <algorithm>
#include <array>

namespace duzeva::zentile {

namespace {

using RectangleAttributes = std::array<std::string_view, 4>;

// The order is that of GRectangle's fields, since readRectangle fills them by index.
constexpr RectangleAttributes REGION = {"x", "y", "width", "height"};
constexpr RectangleAttributes FRAME = {"frameX", "frameY", "frameWidth", "frameHeight"};

GRectangle readRectangle(const Xml& entry, const RectangleAttributes& names) {
    const auto read = [&](std::size_t index) {
        // An attribute that is absent or does not parse counts as 0, so a bad number gives an
        // empty or shifted region instead of an error.
        return static_cast<double>(parseLeadingInt(entry.get(names[index]).value_or("")).value_or(0));
    };
    return {read(0), read(1), read(2), read(3)};
}

std::optional<GRectangle> readFrame(const Xml& entry) {
    // A frame needs its four attributes together; with just three of them, the entry is treated as
    // untrimmed.
    if (!std::ranges::all_of(FRAME, [&](std::string_view name) { return entry.exists(name); })) {
        return std::nullopt;
    }
    return readRectangle(entry, FRAME);
}

} // namespace

void GTextureAtlas::describe(ClassBuilder<GTextureAtlas>& c) {
    c.path("com.zentile2d.textures.GTextureAtlas")
        .extension(GPrototypeInfo{.fromReference = findReferenced<GTextureAtlas>});
}

Ref<GTextureAtlas> GTextureAtlas::fromReference(const std::string& reference) {
    return reference.starts_with('@') ? GTextureRegistry::getTextureAtlas(reference.substr(1)) : nullptr;
}

void GTextureAtlas::setId(const std::string& id) {
    // The old entry is removed while z2d_id still holds the old id, which is needed to find it. A
    // texture the atlas already has stays, even if the new id names another.
    GTextureRegistry::removeTextureAtlas(z2d_id, this);
    z2d_id = id;
    if (!z2d_texture) {
        z2d_texture = GTextureRegistry::getTexture(id);
    }
    GTextureRegistry::addTextureAtlas(z2d_id, this);
}

Ref<GTexture> GTextureAtlas::getSubTexture(std::string_view id) const {
    // Compares full ids, and the first match wins if two are equal.
    for (const auto& texture : z2d_subTextures) {
        if (texture->z2d_id == id) {
            return texture;
        }
    }
    return nullptr;
}

void GTextureAtlas::addSubTexturesFromXml(const Xml& xml, bool prefixParentId) {
    const Xml root = xml.isElement() ? xml : xml.firstElement();
    if (!root) {
        throw XmlError("The description of the atlas " + z2d_id + " is empty");
    }
    for (const Xml& entry : root.elements()) {
        const std::optional<std::string> name = entry.get("name");
        if (!name) {
            throw XmlError("An entry of the atlas " + z2d_id + " has no name");
        }
        const GRectangle region = readRectangle(entry, REGION);
        // The prefix is the texture's id, not the atlas's: entry "hero" cut from texture "ui" gets
        // the id "ui_hero", and getSubTexture expects that whole text.
        addSubTexture(GTexture::createSubTexture(*name, z2d_texture, region, readFrame(entry), prefixParentId));
    }
}

Ref<GPrototype> GTextureAtlas::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(prototype, this, "GTextureAtlas");
}

void GTextureAtlas::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GTextureAtlas");
}

std::string GTextureAtlas::toReference() const {
    return "@" + z2d_id;
}

} // namespace duzeva::zentile
