#pragma once

#include "core/resources/Resource.h"

namespace duzeva::zentile {
class GTextureAtlas;
}

namespace duzeva::core {
class IImage;
}

namespace duzeva::ui {
class UITexture;
}

namespace duzeva::sound {
class ISound;
}

namespace duzeva::game {

class DatFile;
class ThemeData;
struct SpineData;
struct StructureLoaderData;

/// Reads the resource of a completed handle as the type that the caller needs.
struct MVResourceBuilder {
    // These convert a plain file, and throw when it is not of that form.
    static Ref<core::ByteArray> getBytes(const Value& resource);
    static Value getObject(const Value& resource);
    static std::string getText(const Value& resource);
    static Xml getXML(const Value& resource);
    static Ref<DatFile> getDatFile(const Value& resource);
    /// An image as it is, or a new one that may still be decoding.
    static Ref<core::IImage> getImage(const Value& resource, bool readable = false);

    // These give null for a resource of another kind.
    static Ref<zentile::GTextureAtlas> getGTextureAtlas(const Value& resource);
    static Ref<sound::ISound> getSound(const Value& resource);
    static Ref<ui::UITexture> getUITexture(const Value& resource);
    static Ref<StructureLoaderData> getStructureLoaderData(const Value& resource);
    static Ref<ThemeData> getThemeData(const Value& resource);
    static Ref<SpineData> getSpineData(const Value& resource);
};

} // namespace duzeva::game
