/*
 * Turns the untyped value of a completed handle into what the caller expects. The readers of plain
 * files leave the conversion to `core::Resource`, while those for finished objects only cast, so
 * they return the very object that the resource holds.
 */
#include "game/services/content/MVResourceBuilder.h"

#include "core/platform/Image.h"
#include "game/definitions/formats/DatFile.h"
#include "game/definitions/scenery/ThemeData.h"
#include "game/services/content/SpineData.h"
#include "game/services/content/StructureLoaderData.h"
#include "sound/ISound.h"
#include "ui/base/UITexture.h"
#include "zentile2d/textures/GTextureAtlas.h"

namespace duzeva::game {

Ref<core::ByteArray> MVResourceBuilder::getBytes(const Value& resource) {
    return core::Resource::getAsBytes(resource);
}

Value MVResourceBuilder::getObject(const Value& resource) {
    return core::Resource::getAsObject(resource);
}

// Where `getAsText` yields nothing, the value's own text form is returned instead.
std::string MVResourceBuilder::getText(const Value& resource) {
    auto text = core::Resource::getAsText(resource);
    return text ? std::move(*text) : resource.toText();
}

Xml MVResourceBuilder::getXML(const Value& resource) {
    return core::Resource::getAsXml(resource);
}

// Parses whatever `getBytes` returns, so a failure to get the bytes comes before any parsing.
Ref<DatFile> MVResourceBuilder::getDatFile(const Value& resource) {
    return DatFile::loadFromBytes(getBytes(resource));
}

// A resource that is already an image is returned unchanged, and `readable` then has no effect;
// the flag matters only for an image created here.
Ref<core::IImage> MVResourceBuilder::getImage(const Value& resource, bool readable) {
    const auto image = as<core::IImage>(resource);
    return image ? image : core::Image::createImageFromResource(resource, readable);
}

Ref<zentile::GTextureAtlas> MVResourceBuilder::getGTextureAtlas(const Value& resource) {
    return as<zentile::GTextureAtlas>(resource);
}

Ref<sound::ISound> MVResourceBuilder::getSound(const Value& resource) {
    return as<sound::ISound>(resource);
}

Ref<ui::UITexture> MVResourceBuilder::getUITexture(const Value& resource) {
    return as<ui::UITexture>(resource);
}

Ref<StructureLoaderData> MVResourceBuilder::getStructureLoaderData(const Value& resource) {
    return as<StructureLoaderData>(resource);
}

Ref<ThemeData> MVResourceBuilder::getThemeData(const Value& resource) {
    return as<ThemeData>(resource);
}

Ref<SpineData> MVResourceBuilder::getSpineData(const Value& resource) {
    return as<SpineData>(resource);
}

} // namespace duzeva::game
